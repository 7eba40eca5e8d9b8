#pragma once
// Saved progress on disk: the file prefs.sqlite in the player's data directory. Every change is
// committed to the file's write-ahead log before the write returns, so a write that returned
// survives a crash or a kill; the checkpoint of each level's end syncs it against a power loss
// too. Reads are served from memory: the file's only writer is this process, which the
// InstanceLock on the data directory guarantees.

#include <filesystem>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PrefsOpenResult.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/SqliteHandles.h"

namespace klonkeroo {

class SqlitePrefsStore final : public PrefsStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";

  // Opens dataDirectory/prefs.sqlite, creating the directory and the file when missing. A file
  // that is not a usable store is moved aside (MoveAside) and a fresh store takes its place.
  static PrefsOpenResult Open(const std::filesystem::path& dataDirectory);

  SqlitePrefsStore(const SqlitePrefsStore&) = delete;
  SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

  const std::filesystem::path& FilePath() const { return _filePath; }

  std::optional<std::int32_t> Find(const std::string& key) const override {
    return _cache.Find(key);
  }
  bool SetInt(const std::string& key, std::int32_t value) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  // One transaction, however many values.
  bool SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) override;
  // Copies the write-ahead log into the main file, syncs it and empties the log.
  bool Checkpoint() override;
  std::vector<std::pair<std::string, std::int32_t>> All() const override { return _cache.All(); }
  const std::string& LastError() const override { return _lastError; }
  std::vector<std::string> UnusableKeys() const override { return _unusable; }

 private:
  friend class SqlitePrefsOpener;

  SqlitePrefsStore(std::filesystem::path filePath, SqliteHandle connection, MemoryPrefsStore cache,
                   SqliteStatement upsert, SqliteStatement deleteOne, SqliteStatement deleteAll);

  // Steps a bound write statement to completion and leaves it ready for reuse.
  bool Execute(sqlite3_stmt* statement, const std::string& action);
  void BindKey(sqlite3_stmt* statement, const std::string& key);
  bool Run(const char* sql, const std::string& action);

  std::filesystem::path _filePath;
  SqliteHandle _connection;
  SqliteStatement _upsert;
  SqliteStatement _deleteOne;
  SqliteStatement _deleteAll;
  MemoryPrefsStore _cache;
  std::vector<std::string> _unusable;
  std::string _lastError;
};

}  // namespace klonkeroo
