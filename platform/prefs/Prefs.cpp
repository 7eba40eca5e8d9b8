/*
 * Funnels single writes and retries through SetInts, which sends waiting and new values to the
 * store as one batch. Reads check the waiting values before the store. Use() empties them, so
 * Flush() has to come before a switch of stores.
 */
#include "platform/prefs/Prefs.h"

namespace klonkeroo {

void Prefs::Use(PrefsStore* store) {
  _store = store;
  _unsaved.clear();
  _failureTold = false;
}

void Prefs::OnSaveFailure(std::function<void(const std::string& why)> listener) {
  _onFailure = std::move(listener);
}

std::int32_t Prefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  if (const auto waiting = _unsaved.find(key); waiting != _unsaved.end()) return waiting->second;
  return _store ? _store->GetInt(key, defaultValue) : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
  return _unsaved.contains(key) || (_store && _store->HasKey(key));
}

bool Prefs::SetInt(const std::string& key, std::int32_t value) {
  return SetInts({{key, value}});
}

bool Prefs::SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
  if (!_store) return false;
  // What is waiting goes first, so the newer values given here win over it.
  std::vector<std::pair<std::string, std::int32_t>> batch(_unsaved.begin(), _unsaved.end());
  batch.insert(batch.end(), values.begin(), values.end());
  if (_store->SetInts(batch)) {
    _unsaved.clear();
    return true;
  }
  // Older waiting values stay; with a=1 waiting, a failed a=2 leaves a=2.
  for (const auto& [key, value] : values) _unsaved[key] = value;
  if (!_failureTold) {
    // Set before the call, so a listener whose own write fails is not re-entered.
    _failureTold = true;
    if (_onFailure) _onFailure(_store->LastError());
  }
  return false;
}

bool Prefs::Flush() {
  return _unsaved.empty() || SetInts({});
}

bool Prefs::DeleteKey(const std::string& key) {
  // Left waiting, the value would still be read and the next write would save it.
  _unsaved.erase(key);
  return _store && _store->DeleteKey(key);
}

bool Prefs::DeleteAll() {
  _unsaved.clear();
  return _store && _store->DeleteAll();
}

}  // namespace klonkeroo
