/*
 * Runs the simulator command in process, with string streams in place of its output, and turns the
 * exit code, error text and JSON report into one RunReport. The remaining helpers mostly reduce
 * the events of such a report to lists, counts and sums, so a test calls PlayLevels first and
 * hands its result on. The level list alone is read straight from the boot scene on disk.
 */
#include "tests/autoplay/AutoplayRun.h"

#include <fstream>
#include <sstream>

#include "platform/session/Resident.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

RunReport PlayLevels(const std::filesystem::path& data, std::int32_t levels, std::uint32_t seed,
                     std::vector<std::string> extra, const std::vector<std::string>& residents) {
  std::vector<std::string> args{"--autoplay",  "--levels",           std::to_string(levels),
                                "--seed",      std::to_string(seed), "--data-dir",
                                data.string(), "--report",           "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  // Residents are named by registered type, so the types are registered before the command runs.
  RegisterTestTypes();
  std::vector<ResidentComponent> joining;
  for (const std::string& type : residents) joining.push_back({type, {}});
  std::ostringstream out, err;
  RunReport report;
  report.Code = RunSimCommand(args, {out, err, GAME_ASSETS}, joining);
  report.Err = err.str();
  // Parsed only on success, since a failed run may have left no valid JSON and parsing would
  // throw. The caller checks Code before reading events.
  if (report.Code == 0) report.Report = json::parse(out.str());
  return report;
}

std::vector<std::string> LevelList() {
  std::ifstream in(std::filesystem::path(GAME_ASSETS) / "scenes" / "Boot.json");
  const json boot = json::parse(in);
  for (const json& object : boot["objects"]) {
    for (const json& component : object["components"]) {
      // The first matching component decides; without one the list is empty.
      if (component["type"] == "GlobalGameManager") return component["fields"]["_sceneNames"];
    }
  }
  return {};
}

std::vector<json> Outcomes(const RunReport& run, const std::string& result) {
  std::vector<json> found;
  for (const json& e : run.Events("autoplay")) {
    if (e["result"] == result) found.push_back(e);
  }
  return found;
}

int Tracked(const RunReport& run, const std::string& kind, std::int64_t level) {
  int count = 0;
  // The comparison counts as 0 or 1, so events of another kind or level add nothing.
  for (const json& e : run.Events("track")) count += e["kind"] == kind && e["level"] == level;
  return count;
}

int Tracked(const RunReport& run, const std::string& kind) {
  int count = 0;
  for (const json& e : run.Events("track")) count += e["kind"] == kind;
  return count;
}

std::int64_t RewardsOffered(const RunReport& run) {
  std::int64_t sum = 0;
  // Lost attempts are left out, so a retried level counts only the reward of its win.
  for (const json& e : Outcomes(run, "won")) sum += e["reward"].get<std::int64_t>();
  return sum;
}

std::int64_t ChestRoomMoney(const RunReport& run) {
  std::int64_t sum = 0;
  for (const json& e : run.Events("autoplayChestRoom")) sum += e["money"].get<std::int64_t>();
  return sum;
}

std::int64_t ShopPaid(const RunReport& run) {
  std::int64_t sum = 0;
  for (const json& e : run.Events("autoplayShop")) sum += e["paid"].get<std::int64_t>();
  return sum;
}

}  // namespace klonkeroo::test
