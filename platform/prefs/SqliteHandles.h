#pragma once
// Owning handles for SQLite connections and statements, so early returns cannot leak them. Kept
// free of <sqlite3.h> so that headers using them do not expose SQLite to their includers.

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace klonkeroo {

struct SqliteCloser {
  void operator()(sqlite3* connection) const;
};

struct SqliteFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};

using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// SQLite's message for a failed call, with the operating system's reason when there is one.
std::string DescribeSqliteFailure(sqlite3* connection, int resultCode);

}  // namespace klonkeroo
