#pragma once
// Every key the game keeps in saved progress, with the value a first launch writes, and the
// one-time upgrade steps that later versions added. Keys are exact, case-sensitive strings.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace klonkeroo {

struct SavedKey {
  std::string Key;
  std::int32_t Value = 0;
};

// An upgrade step: when its marker key is missing, it writes the marker (= 1) with its keys.
struct UpgradeStep {
  std::string Marker;
  std::vector<SavedKey> Keys;
};

namespace SavedKeys {

// Counts of each skin family; index k of an ownership array is skin number k + 1.
inline constexpr int kBatSkins = 9;
inline constexpr int kTrailSkins = 6;
inline constexpr int kHandSkins = 9;

// Written on the first launch (no "Level" yet), in this order.
const std::vector<SavedKey>& FirstLaunch();
// Applied after the first-launch seeding, in this order, each at most once per install.
const std::vector<UpgradeStep>& Upgrades();

// What start-up has to write, given which keys the store holds: everything on a first launch
// (no "Level"), an upgrade step whose marker is missing, the keys an earlier version's seeding
// or upgrade step was killed before writing, and the first value of each key in `unusable` (held
// with a value that is no 32-bit whole number). The caller saves it in one transaction.
std::vector<std::pair<std::string, std::int32_t>> StartUpWrites(
    const std::function<bool(const std::string&)>& stored,
    const std::vector<std::string>& unusable = {});

// "OpenBatSkin3" for family "OpenBatSkin" and skin number 3.
std::string Numbered(const std::string& family, int number);

}  // namespace SavedKeys

}  // namespace klonkeroo
