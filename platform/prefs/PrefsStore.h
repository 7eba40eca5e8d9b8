#pragma once
// Saved progress: whole numbers stored under exact, case-sensitive string keys. A key that was
// never written reads as the caller's default (0 unless given). Game code reaches a store through
// the Prefs facade; the engine owns the store itself.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace klonkeroo {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const {
    return Find(key).value_or(defaultValue);
  }
  bool HasKey(const std::string& key) const { return Find(key).has_value(); }

  // The saved value, or nullopt when the key has none.
  virtual std::optional<std::int32_t> Find(const std::string& key) const = 0;

  // The writes return false only when the change could not be saved; LastError() then says why
  // and reads keep answering with what was saved before.
  virtual bool SetInt(const std::string& key, std::int32_t value) = 0;
  // Deleting a key that has no value succeeds.
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;

  // Values that only make sense together (a level and its reward, a purchase and its price):
  // either every one is saved or, on false, none is, and reads keep the earlier values. A later
  // entry for the same key wins. This default suits stores whose writes cannot fail halfway.
  virtual bool SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    for (const auto& [key, value] : values) {
      if (!SetInt(key, value)) return false;
    }
    return true;
  }

  // Moves what is saved into the store's main file, at safe points (a level's end), so that the
  // main file alone holds the player's progress. True when there was nothing to do.
  virtual bool Checkpoint() { return true; }

  // Keys the store holds a value for that is not a 32-bit whole number (text, a real, beyond 32
  // bits): they read as absent, and a write replaces the value.
  virtual std::vector<std::string> UnusableKeys() const { return {}; }

  // Every saved key with its value, ordered by the key's bytes.
  virtual std::vector<std::pair<std::string, std::int32_t>> All() const = 0;

  // The message of the most recent failed write; empty while none has failed.
  virtual const std::string& LastError() const = 0;
};

}  // namespace klonkeroo
