#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>

namespace klonkeroo {

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path filePath, SqliteHandle connection,
                                   MemoryPrefsStore cache, SqliteStatement upsert,
                                   SqliteStatement deleteOne, SqliteStatement deleteAll)
    : _filePath(std::move(filePath)),
      _connection(std::move(connection)),
      _upsert(std::move(upsert)),
      _deleteOne(std::move(deleteOne)),
      _deleteAll(std::move(deleteAll)),
      _cache(std::move(cache)) {}

bool SqlitePrefsStore::SetInt(const std::string& key, std::int32_t value) {
  // Game code may save the same value every frame; only a change costs a sync.
  if (_cache.Find(key) == value) return true;
  BindKey(_upsert.get(), key);
  sqlite3_bind_int(_upsert.get(), 2, value);
  if (!Execute(_upsert.get(), "save " + key)) return false;
  return _cache.SetInt(key, value);
}

bool SqlitePrefsStore::DeleteKey(const std::string& key) {
  if (!_cache.HasKey(key)) return true;
  BindKey(_deleteOne.get(), key);
  if (!Execute(_deleteOne.get(), "delete " + key)) return false;
  return _cache.DeleteKey(key);
}

bool SqlitePrefsStore::DeleteAll() {
  if (_cache.Empty()) return true;
  if (!Execute(_deleteAll.get(), "delete all saved progress")) return false;
  return _cache.DeleteAll();
}

bool SqlitePrefsStore::SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
  MemoryPrefsStore changed;
  for (const auto& [key, value] : values) changed.SetInt(key, value);
  const auto pending = changed.All();
  const bool anyChange = std::any_of(pending.begin(), pending.end(), [this](const auto& entry) {
    return _cache.Find(entry.first) != entry.second;
  });
  if (!anyChange) return true;

  if (!Run("BEGIN IMMEDIATE", "start saving " + std::to_string(pending.size()) + " values")) {
    return false;
  }
  for (const auto& [key, value] : pending) {
    BindKey(_upsert.get(), key);
    sqlite3_bind_int(_upsert.get(), 2, value);
    if (!Execute(_upsert.get(), "save " + key)) {
      // The message of the failed save is the one worth keeping.
      const std::string failure = _lastError;
      Run("ROLLBACK", "undo a partial save");
      _lastError = failure;
      return false;
    }
  }
  if (!Run("COMMIT", "save " + std::to_string(pending.size()) + " values together")) {
    const std::string failure = _lastError;
    // A COMMIT that failed with a full disk leaves the transaction open; end it so the next
    // write starts clean.
    if (!sqlite3_get_autocommit(_connection.get())) Run("ROLLBACK", "undo a partial save");
    _lastError = failure;
    return false;
  }
  for (const auto& [key, value] : pending) _cache.SetInt(key, value);
  return true;
}

bool SqlitePrefsStore::Checkpoint() {
  int logFrames = 0;
  int copied = 0;
  const int result = sqlite3_wal_checkpoint_v2(_connection.get(), nullptr,
                                               SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
  // A store kept in a rollback journal (no log to copy) also answers OK.
  if (result == SQLITE_OK) return true;
  _lastError = "cannot copy the log of " + _filePath.string() +
               " into it: " + DescribeSqliteFailure(_connection.get(), result);
  return false;
}

bool SqlitePrefsStore::Run(const char* sql, const std::string& action) {
  const int result = sqlite3_exec(_connection.get(), sql, nullptr, nullptr, nullptr);
  if (result == SQLITE_OK) return true;
  _lastError = "cannot " + action + " in " + _filePath.string() + ": " +
               DescribeSqliteFailure(_connection.get(), result);
  return false;
}

void SqlitePrefsStore::BindKey(sqlite3_stmt* statement, const std::string& key) {
  // The statement is stepped and reset before this call returns, so SQLite need not copy the key.
  sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool SqlitePrefsStore::Execute(sqlite3_stmt* statement, const std::string& action) {
  const int stepped = sqlite3_step(statement);
  const bool done = stepped == SQLITE_DONE;
  if (!done) {
    _lastError = "cannot " + action + " in " + _filePath.string() + ": " +
                 DescribeSqliteFailure(_connection.get(), stepped);
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

}  // namespace klonkeroo
