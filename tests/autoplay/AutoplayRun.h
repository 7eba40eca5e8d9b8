#pragma once
// Headless runs of the game's own levels with the autoplay bot at the controls, from a data
// directory the caller owns (fresh, or left by an earlier run).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {

// `klonkeroo sim --autoplay --levels N --seed S` on the game's assets, in process; `residents`
// (test components by registered name) join every scene of the run.
RunReport PlayLevels(const std::filesystem::path& data, std::int32_t levels, std::uint32_t seed,
                     std::vector<std::string> extra = {},
                     const std::vector<std::string>& residents = {});

// The levels of the boot scene's list, in the order they are played.
std::vector<std::string> LevelList();

// The bot's "autoplay" outcomes with the given result ("won" or "lost").
std::vector<json> Outcomes(const RunReport& run, const std::string& result);
// Tracking events of one kind ("start", "complete", "fail") for a level.
int Tracked(const RunReport& run, const std::string& kind, std::int64_t level);
int Tracked(const RunReport& run, const std::string& kind);
// The rewards the won levels' win screens offered, summed.
std::int64_t RewardsOffered(const RunReport& run);
// What the chest rooms the bot opened paid.
std::int64_t ChestRoomMoney(const RunReport& run);
// What the bot paid in the skin shop, summed.
std::int64_t ShopPaid(const RunReport& run);

}  // namespace klonkeroo::test
