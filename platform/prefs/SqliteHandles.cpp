/*
 * Closes connections and finalizes statements for the owning handles, and turns a failed SQLite
 * call into text.
 */
#include "platform/prefs/SqliteHandles.h"

#include <sqlite3.h>

#include <cstring>

namespace klonkeroo {

// close_v2 defers the close until every statement is finalized, so member order cannot matter.
void SqliteCloser::operator()(sqlite3* connection) const {
  sqlite3_close_v2(connection);
}

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

std::string DescribeSqliteFailure(sqlite3* connection, int resultCode) {
  // The connection's message describes its latest call, so ask before making another one on it.
  std::string message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(resultCode);
  // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR.
  switch (resultCode & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
      if (const int system = connection ? sqlite3_system_errno(connection) : 0; system != 0) {
        message += " (" + std::string(std::strerror(system)) + ")";
      }
      break;
    default:
      break;
  }
  return message;
}

}  // namespace klonkeroo
