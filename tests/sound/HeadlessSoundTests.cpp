// A headless run, in process, of a level holding the game's SoundManager prefab: the report
// shows every effect asked for as a `sound` event, and the manager's clips by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SoundCaller.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

// Each test has its own data directory, so no run sees what another test stored.
class HeadlessSound : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSoundCaller(); }

  // Runs three frames, enough for the caller's first one, and returns the parsed report. A failed
  // run is recorded with EXPECT because ASSERT can't be used in a function that returns a value;
  // the empty object then stands in for the report.
  json Run(const std::string& scene, const std::string& seed = "1") {
    std::ostringstream out, err;
    const int code = RunSimCommand({"--data-dir", _data->Path().string(), "--scene", scene,
                                    "--frames", "3", "--seed", seed, "--report", "-"},
                                   {out, err, SOUND_ASSETS});
    EXPECT_EQ(code, 0) << err.str();
    return code == 0 ? json::parse(out.str()) : json::object();
  }

  // Returns copies of the events of one type in report order, so they stay usable after the report
  // is gone.
  static std::vector<json> EventsOf(const json& report, const std::string& type) {
    std::vector<json> found;
    for (const json& e : report["events"]) {
      if (e["type"] == type) found.push_back(e);
    }
    return found;
  }

  void FreshData() { _data = std::make_unique<test::TempDirectory>(); }

  std::unique_ptr<test::TempDirectory> _data = std::make_unique<test::TempDirectory>();
};

// The events must come in the order the caller asked. The first two effects choose among numbered
// clips, so rfind from position 0 checks only that the name starts with the family's stem. Cheers
// plays at its scale of 0.7.
TEST_F(HeadlessSound, TheReportShowsEachEffectAsASoundEvent) {
  const json report = Run("SoundLevel");
  const std::vector<json> sounds = EventsOf(report, "sound");
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0]["name"].get<std::string>().rfind("bat_hit_enemy_", 0), 0u) << sounds[0];
  EXPECT_DOUBLE_EQ(sounds[0]["volume"].get<double>(), 1.0);
  EXPECT_EQ(sounds[1]["name"].get<std::string>().rfind("cheers_", 0), 0u) << sounds[1];
  EXPECT_NEAR(sounds[1]["volume"].get<double>(), 0.7, 1e-6);
  EXPECT_EQ(sounds[2]["name"], "money_chest");
  EXPECT_EQ(sounds[0]["frame"], sounds[2]["frame"]) << "all three in the caller's first frame";
  EXPECT_TRUE(EventsOf(report, "error").empty()) << report["events"];
}

// Clip fields appear as names, lists as arrays, and the audio source as the path of the object
// that holds it.
TEST_F(HeadlessSound, TheReportShowsTheManagersClipsByName) {
  const json report = Run("SoundLevel");
  const json* manager = nullptr;
  for (const json& o : report["objects"]) {
    if (o["path"] == "SoundManager") manager = &o;
  }
  ASSERT_NE(manager, nullptr);
  const json& fields = (*manager)["components"]["SoundManager"];
  EXPECT_EQ(fields["_batHitEnemy"],
            json::parse(
                R"(["bat_hit_enemy_1", "bat_hit_enemy_2", "bat_hit_enemy_3", "bat_hit_enemy_4"])"));
  EXPECT_EQ(fields["_moneyChest"], "money_chest");
  EXPECT_EQ(fields["_randomSkin"].size(), 3u);
  EXPECT_EQ(fields["_source"], "SoundManager");
  EXPECT_DOUBLE_EQ((*manager)["components"]["AudioSource"]["Volume"].get<double>(), 1.0);
}

// Compares whole sound events, so frame and volume must repeat along with the chosen clip. The
// fresh directory leaves the seed as the only thing the runs share.
TEST_F(HeadlessSound, ARunRepeatsItsChoicesForTheSameSeed) {
  const json first = Run("SoundLevel", "7");
  FreshData();
  const json second = Run("SoundLevel", "7");
  EXPECT_EQ(EventsOf(first, "sound"), EventsOf(second, "sound"));
}

// A missing clip must not silence the rest: the one sound left is a clip that does exist.
TEST_F(HeadlessSound, AClipTheGameDoesNotMakeIsReportedOnceAndPlaysNothing) {
  const json report = Run("MissingClip");
  const std::vector<json> errors = EventsOf(report, "error");
  ASSERT_EQ(errors.size(), 1u) << report["events"];
  EXPECT_NE(errors[0]["text"].get<std::string>().find("no_such_clip"), std::string::npos);
  const std::vector<json> sounds = EventsOf(report, "sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["name"], "player_die");
}

}  // namespace
}  // namespace klonkeroo::test
