#include "platform/prefs/Prefs.h"

namespace klonkeroo {

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  return _store ? _store->GetInt(key, defaultValue) : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
  return _store && _store->HasKey(key);
}

bool Prefs::SetInt(const std::string& key, std::int32_t value) {
  return _store && _store->SetInt(key, value);
}

bool Prefs::SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
  return _store && _store->SetInts(values);
}

bool Prefs::DeleteKey(const std::string& key) {
  return _store && _store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
  return _store && _store->DeleteAll();
}

}  // namespace klonkeroo
