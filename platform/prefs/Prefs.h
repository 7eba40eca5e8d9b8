#pragma once
// The static entry point game code uses for saved progress. It forwards to the store the engine
// installs with Use(); with none installed, reads give the default and writes are dropped.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace klonkeroo {

class Prefs {
 public:
  Prefs() = delete;

  // Not owned: the store must outlive its use; install nullptr before destroying it.
  static void Use(PrefsStore* store) { _store = store; }
  static PrefsStore* Store() { return _store; }

  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static bool HasKey(const std::string& key);
  // False when the value was not saved (no store installed, or the store's write failed).
  static bool SetInt(const std::string& key, std::int32_t value);
  // Every value saved, or on false none of them (see PrefsStore::SetInts).
  static bool SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();

 private:
  static inline PrefsStore* _store = nullptr;
};

}  // namespace klonkeroo
