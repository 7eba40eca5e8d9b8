#include "platform/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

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
