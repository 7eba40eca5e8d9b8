#pragma once
// The static entry point game code uses for saved progress. It forwards to the store the engine
// installs with Use(); with none installed, reads give the default and writes are dropped.
//
// A write the store refuses (a full disk, a file that turned read-only) is not dropped: it is
// kept here, reads see it, and every later write, and Flush(), tries it again together with its
// own values, so the game plays on from memory and saves everything once the disk has room.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace klonkeroo {

class Prefs {
 public:
  Prefs() = delete;

  // Not owned: the store must outlive its use; install nullptr before destroying it. Forgets
  // what an earlier store could not save.
  static void Use(PrefsStore* store);
  static PrefsStore* Store() { return _store; }
  // Called with the store's reason the first time a write fails after Use(), not again.
  static void OnSaveFailure(std::function<void(const std::string& why)> listener);

  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static bool HasKey(const std::string& key);
  // False when the value was not saved (no store installed, or the store's write failed; the
  // value is then kept to be saved later).
  static bool SetInt(const std::string& key, std::int32_t value);
  // Every value saved, or on false none of them (see PrefsStore::SetInts).
  static bool SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values);
  static bool DeleteKey(const std::string& key);
  static bool DeleteAll();

  static std::vector<std::string> UnusableKeys() {
    return _store ? _store->UnusableKeys() : std::vector<std::string>{};
  }

  // A safe point (a level's end): what is saved goes into the store's main file.
  static bool Checkpoint() { return _store && _store->Checkpoint(); }

  // Tries again to save what could not be saved; true once nothing is waiting.
  static bool Flush();
  static bool HasUnsaved() { return !_unsaved.empty(); }

 private:
  static inline PrefsStore* _store = nullptr;
  static inline std::map<std::string, std::int32_t> _unsaved;
  static inline std::function<void(const std::string&)> _onFailure;
  static inline bool _failureTold = false;
};

}  // namespace klonkeroo
