/*
 * Keeps integers by string key in an ordered map, with writes that report success whatever was
 * stored before.
 */
#include "platform/prefs/MemoryPrefsStore.h"

namespace klonkeroo {

std::optional<std::int32_t> MemoryPrefsStore::Find(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

bool MemoryPrefsStore::SetInt(const std::string& key, std::int32_t value) {
  _values.insert_or_assign(key, value);
  return true;
}

bool MemoryPrefsStore::DeleteKey(const std::string& key) {
  // Erasing an absent key does nothing and still counts as success.
  _values.erase(key);
  return true;
}

bool MemoryPrefsStore::DeleteAll() {
  _values.clear();
  return true;
}

std::vector<std::pair<std::string, std::int32_t>> MemoryPrefsStore::All() const {
  return {_values.begin(), _values.end()};
}

const std::string& MemoryPrefsStore::LastError() const {
  // Static because the returned reference must outlive the call.
  static const std::string none;
  return none;
}

}  // namespace klonkeroo
