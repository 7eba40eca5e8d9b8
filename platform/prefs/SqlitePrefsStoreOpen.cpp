// Opening the on-disk store: telling a usable store from a file that is not one (which is moved
// aside, never deleted) and from a machine problem (which is reported and leaves the file alone).

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/prefs/FileSync.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace klonkeroo {
namespace {

// Bump together with a migration in SqlitePrefsOpener::Inspect when the table changes.
constexpr int SchemaVersion = 1;
constexpr int BusyTimeoutMilliseconds = 2000;
constexpr std::uintmax_t SmallestDatabase = 512;  // one page of the smallest size
constexpr char Magic[] = "SQLite format 3";       // 16 bytes with its terminating NUL

std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
         "PRAGMA user_version = " +
         std::to_string(SchemaVersion) + ";COMMIT;";
}

constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DeleteOneSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
constexpr const char* TableUnusable = "its table of saved values cannot be used: ";

}  // namespace

class SqlitePrefsOpener {
 public:
  // Whose problem a failed open is: the file's content, or the machine's.
  enum class Fault { None, Content, Machine };

  explicit SqlitePrefsOpener(std::filesystem::path file) : _file(std::move(file)) {}

  // The store, or nullptr with GetFault() and Reason() saying why and the file closed again.
  std::unique_ptr<SqlitePrefsStore> Open();
  Fault GetFault() const { return _fault; }
  const std::string& Reason() const { return _reason; }

 private:
  static Fault FaultOf(int resultCode) {
    switch (resultCode & 0xff) {
      case SQLITE_NOTADB:
      case SQLITE_CORRUPT:
      case SQLITE_FORMAT:
        return Fault::Content;
      default:
        return Fault::Machine;
    }
  }

  bool Fail(Fault fault, std::string reason) {
    _fault = fault;
    _reason = std::move(reason);
    return false;
  }
  bool FailWith(int resultCode) {
    return Fail(FaultOf(resultCode), DescribeSqliteFailure(_connection.get(), resultCode));
  }

  std::unique_ptr<SqlitePrefsStore> Attempt();
  bool CheckHeader();
  bool Inspect(bool& fresh);
  bool Load();
  bool Configure();
  bool Create();
  bool Prepare(Fault onFailure);
  bool Prepare(const char* sql, SqliteStatement& statement, Fault onFailure,
               const std::string& context = "");
  bool QueryText(const char* sql, std::string& firstColumn);
  bool QueryInt(const char* sql, std::int64_t& firstColumn);

  std::filesystem::path _file;
  SqliteHandle _connection;
  MemoryPrefsStore _cache;
  std::vector<std::string> _unusable;
  SqliteStatement _upsert;
  SqliteStatement _deleteOne;
  SqliteStatement _deleteAll;
  Fault _fault = Fault::None;
  std::string _reason;
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsOpener::Open() {
  auto store = Attempt();
  if (!store) {
    // The file may be renamed next, which must not happen under an open connection.
    _upsert.reset();
    _deleteOne.reset();
    _deleteAll.reset();
    _connection.reset();
  }
  return store;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsOpener::Attempt() {
  if (!CheckHeader()) return nullptr;
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(
      _file.c_str(), &connection,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  _connection.reset(connection);
  if (opened != SQLITE_OK) {
    Fail(Fault::Machine, DescribeSqliteFailure(connection, opened));
    return nullptr;
  }
  sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);

  // Everything up to Configure() only reads, so a file found unusable is moved aside byte for
  // byte as the player had it.
  bool fresh = false;
  if (!Inspect(fresh)) return nullptr;
  if (!fresh && !(Load() && Prepare(Fault::Content))) return nullptr;
  if (!Configure()) return nullptr;
  if (fresh && !(Create() && Prepare(Fault::Machine))) return nullptr;
  std::unique_ptr<SqlitePrefsStore> store(
      new SqlitePrefsStore(_file, std::move(_connection), std::move(_cache), std::move(_upsert),
                           std::move(_deleteOne), std::move(_deleteAll)));
  store->_unusable = std::move(_unusable);
  return store;
}

// SQLite takes a file shorter than one page for an empty database, writes a new one over it and
// deletes a log beside it; what the player had would be lost before anything could be moved aside.
bool SqlitePrefsOpener::CheckHeader() {
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(_file, missing);
  // No file is a first start; a directory or an entry we may not read is SQLite's to report.
  if (missing) return true;
  if (size == 0) {
    std::error_code noLog;
    const std::uintmax_t logSize = std::filesystem::file_size(_file.native() + "-wal", noLog);
    return noLog || logSize == 0 || Fail(Fault::Content, "it is empty but its log is not");
  }
  char header[18] = {};
  std::ifstream(_file, std::ios::binary).read(header, sizeof header);
  if (size < SmallestDatabase || std::memcmp(header, Magic, sizeof Magic) != 0) {
    return Fail(Fault::Content, "it is not an SQLite database");
  }
  const unsigned stored =
      (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
  const std::uintmax_t pageSize = stored == 1 ? 65536 : stored;
  const bool powerOfTwo = (pageSize & (pageSize - 1)) == 0;
  if (!powerOfTwo || pageSize < SmallestDatabase || pageSize > 65536 || size < pageSize) {
    return Fail(Fault::Content, "its header is damaged");
  }
  // SQLite only ever writes whole pages, and its integrity check reads a file cut short inside
  // its last page as if the missing bytes were zeros: a saved level would read back as 0. With a
  // log beside it the file may be in the middle of a checkpoint, which the log completes.
  std::error_code noLog;
  const std::uintmax_t logSize = std::filesystem::file_size(_file.native() + "-wal", noLog);
  if (size % pageSize != 0 && (noLog || logSize == 0))
    return Fail(Fault::Content, "it was cut short");
  return true;
}

bool SqlitePrefsOpener::Inspect(bool& fresh) {
  std::string check;
  if (!QueryText("PRAGMA quick_check", check)) return false;
  if (check != "ok") return Fail(Fault::Content, "it is damaged: " + check);
  std::int64_t version = 0;
  std::int64_t objects = 0;
  if (!QueryInt("PRAGMA user_version", version)) return false;
  if (!QueryInt("SELECT count(*) FROM sqlite_master", objects)) return false;
  // A file a kill left before its first commit is empty, and simply becomes the store.
  fresh = version == 0 && objects == 0;
  if (fresh || version == SchemaVersion) return true;
  if (version == 0) return Fail(Fault::Content, "it is an SQLite file of some other program");
  return Fail(Fault::Content, "it has layout version " + std::to_string(version) +
                                  ", this game reads version " + std::to_string(SchemaVersion));
}

bool SqlitePrefsOpener::Load() {
  SqliteStatement rows;
  if (!Prepare("SELECT key, value FROM prefs", rows, Fault::Content, TableUnusable)) return false;
  int stepped = SQLITE_ROW;
  while ((stepped = sqlite3_step(rows.get())) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
      return Fail(Fault::Content, "one of its keys is not text");
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    const std::string key(text, static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0)));
    // The type must be read before the value: reading converts, and then the type is unknown.
    const bool whole = sqlite3_column_type(rows.get(), 1) == SQLITE_INTEGER;
    const std::int64_t value = sqlite3_column_int64(rows.get(), 1);
    if (!whole || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      // One bad value is no reason to lose the rest: it reads as absent until written again.
      _unusable.push_back(key);
      continue;
    }
    _cache.SetInt(key, static_cast<std::int32_t>(value));
  }
  return stepped == SQLITE_DONE || FailWith(stepped);
}

bool SqlitePrefsOpener::Configure() {
  // In WAL mode NORMAL writes each commit to the log without waiting for the disk: a commit that
  // returned is in the kernel's page cache, which a killed or crashed game cannot lose (only a
  // power loss or a kernel crash can, and then only the last commits, never the file's sanity).
  // The level's end checkpoints the log, and that sync makes everything before it durable on the
  // disk too. Waiting for the disk at every commit cost the worst frame of a level, the win's.
  if (const int set =
          sqlite3_exec(_connection.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
      set != SQLITE_OK) {
    return FailWith(set);
  }
  // Should the file system refuse the write-ahead log, SQLite keeps its rollback journal, which
  // with NORMAL survives a killed game just the same, only slower; either way the answer is
  // accepted.
  std::string mode;
  return QueryText("PRAGMA journal_mode = WAL", mode);
}

bool SqlitePrefsOpener::Create() {
  if (const int created =
          sqlite3_exec(_connection.get(), CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
      created != SQLITE_OK) {
    return Fail(Fault::Machine, DescribeSqliteFailure(_connection.get(), created));
  }
  // Best effort: some file systems cannot sync a directory, and the game should still start.
  SyncDirectory(_file.parent_path());
  return true;
}

bool SqlitePrefsOpener::Prepare(Fault onFailure) {
  return Prepare(UpsertSql, _upsert, onFailure, TableUnusable) &&
         Prepare(DeleteOneSql, _deleteOne, onFailure, TableUnusable) &&
         Prepare(DeleteAllSql, _deleteAll, onFailure, TableUnusable);
}

bool SqlitePrefsOpener::Prepare(const char* sql, SqliteStatement& statement, Fault onFailure,
                                const std::string& context) {
  sqlite3_stmt* prepared = nullptr;
  const int result =
      sqlite3_prepare_v3(_connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  if (result == SQLITE_OK) return true;
  const Fault fault = FaultOf(result) == Fault::Content ? Fault::Content : onFailure;
  return Fail(fault, context + DescribeSqliteFailure(_connection.get(), result));
}

bool SqlitePrefsOpener::QueryText(const char* sql, std::string& firstColumn) {
  SqliteStatement statement;
  if (!Prepare(sql, statement, Fault::Machine)) return false;
  const int stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return FailWith(stepped);
  const unsigned char* text =
      stepped == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
  firstColumn = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}

bool SqlitePrefsOpener::QueryInt(const char* sql, std::int64_t& firstColumn) {
  SqliteStatement statement;
  if (!Prepare(sql, statement, Fault::Machine)) return false;
  const int stepped = sqlite3_step(statement.get());
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return FailWith(stepped);
  firstColumn = stepped == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
  return true;
}

PrefsOpenResult SqlitePrefsStore::Open(const std::filesystem::path& dataDirectory) {
  PrefsOpenResult result;
  if (dataDirectory.empty()) {
    result.Error = "no data directory was given for saved progress";
    return result;
  }
  std::error_code failure;
  std::filesystem::create_directories(dataDirectory, failure);
  if (failure) {
    result.Error = "cannot create the data directory " + dataDirectory.string() + ": " +
                   failure.message() + " (pass --data-dir DIR to use another one)";
    return result;
  }
  const auto file = dataDirectory / FileName;
  SqlitePrefsOpener existing(file);
  result.Store = existing.Open();
  if (result.Store) {
    const std::vector<std::string> unusable = result.Store->UnusableKeys();
    if (!unusable.empty()) {
      std::string keys;
      for (const std::string& key : unusable) keys += (keys.empty() ? "" : ", ") + key;
      result.Notice = "saved progress in " + file.string() +
                      " holds values that are not 32-bit whole numbers (" + keys +
                      "); they start again from their first values";
    }
    return result;
  }
  if (existing.GetFault() == SqlitePrefsOpener::Fault::Machine) {
    result.Error = "cannot open saved progress in " + file.string() + ": " + existing.Reason();
    return result;
  }

  std::string moveError;
  const auto moved = MoveAside(file, moveError);
  if (moved.empty()) {
    result.Error = "saved progress in " + file.string() + " could not be read (" +
                   existing.Reason() + ") nor moved aside: " + moveError;
    return result;
  }
  SqlitePrefsOpener fresh(file);
  result.Store = fresh.Open();
  if (!result.Store) {
    result.Error = "cannot start fresh saved progress in " + file.string() + ": " + fresh.Reason();
    return result;
  }
  result.Notice = "saved progress in " + file.string() + " could not be read (" +
                  existing.Reason() + "); it was moved to " + moved.string() +
                  " and the game starts fresh";
  return result;
}

}  // namespace klonkeroo
