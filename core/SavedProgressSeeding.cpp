// Start-up's writes to saved progress. Earlier versions wrote the first-launch keys and each
// upgrade step one key at a time, so a kill in between could leave a store half made for good;
// such a store is recognised here and completed.

#include <algorithm>
#include <optional>

#include "core/SavedKeys.h"

namespace klonkeroo::SavedKeys {
namespace {

using Writes = std::vector<std::pair<std::string, std::int32_t>>;

// The per-key seeding wrote in list order, so what a kill left of it is a prefix of the list that
// reaches "Level" (the second key) but not the last key. A hand-made or older store that merely
// lacks some keys has gaps instead, and it keeps them: a missing key reads 0 as it always did.
bool SeedingWasCutShort(const std::function<bool(const std::string&)>& stored) {
  const std::vector<SavedKey>& keys = FirstLaunch();
  const auto firstMissing =
      std::find_if(keys.begin(), keys.end(), [&](const SavedKey& key) { return !stored(key.Key); });
  if (firstMissing == keys.end()) return false;
  const bool reachedLevel = firstMissing - keys.begin() >= 2;
  const bool restMissing =
      std::none_of(firstMissing, keys.end(), [&](const SavedKey& key) { return stored(key.Key); });
  return reachedLevel && restMissing;
}

void AddMissing(const std::vector<SavedKey>& keys, bool all,
                const std::function<bool(const std::string&)>& stored, Writes& writes) {
  for (const SavedKey& key : keys) {
    if (all || !stored(key.Key)) writes.emplace_back(key.Key, key.Value);
  }
}

// The first value of `key`, from the seeding or the upgrade step that creates it.
std::optional<std::int32_t> FirstValue(const std::string& key) {
  for (const SavedKey& k : FirstLaunch()) {
    if (k.Key == key) return k.Value;
  }
  for (const UpgradeStep& step : Upgrades()) {
    if (step.Marker == key) return 1;
    for (const SavedKey& k : step.Keys) {
      if (k.Key == key) return k.Value;
    }
  }
  return std::nullopt;
}

}  // namespace

Writes StartUpWrites(const std::function<bool(const std::string&)>& storedUsable,
                     const std::vector<std::string>& unusable) {
  // A key held with an unusable value is there all the same: a bad "Level" is no first launch.
  const auto stored = [&](const std::string& key) {
    return storedUsable(key) || std::find(unusable.begin(), unusable.end(), key) != unusable.end();
  };
  Writes writes;
  for (const std::string& key : unusable) {
    if (const auto value = FirstValue(key)) writes.emplace_back(key, *value);
  }
  const bool firstLaunch = !stored("Level");
  if (firstLaunch || SeedingWasCutShort(stored))
    AddMissing(FirstLaunch(), firstLaunch, stored, writes);
  for (const UpgradeStep& step : Upgrades()) {
    // A marker without its keys is a step killed halfway: its keys are still owed.
    const bool begun = stored(step.Marker);
    if (!begun) writes.emplace_back(step.Marker, 1);
    AddMissing(step.Keys, !begun, stored, writes);
  }
  return writes;
}

}  // namespace klonkeroo::SavedKeys
