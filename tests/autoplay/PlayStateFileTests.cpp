// The play state file (`play --state-file`), written by a headless run: what a player would see
// after the run's last frame.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/session/Resident.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/game/TestDriver.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

// `klonkeroo sim ARGS` on a 540 x 960 screen with the state file beside the data; the file as
// the run left it.
json StateAfter(const test::TempDirectory& dir, std::vector<std::string> args) {
  const std::filesystem::path file = dir.Path() / "state.json";
  args.insert(args.end(), {"--data-dir", (dir.Path() / "data").string(), "--screen", "540x960"});
  RegisterTestTypes();
  std::ostringstream out, err;
  const int code =
      RunSimCommand(args, {out, err, GAME_ASSETS}, {{"PlayStateFile", {{"Path", file.string()}}}});
  EXPECT_EQ(code, 0) << err.str();
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

const json* Button(const json& state, const std::string& operation) {
  for (const json& b : state["buttons"]) {
    if (b["operation"] == operation) return &b;
  }
  return nullptr;
}

TEST(PlayStateFile, AnUntouchedLevelWaitsOnItsStartScreenWithItsButtonsWhereTheyAreDrawn) {
  test::TempDirectory dir;
  const json state = StateAfter(dir, {"--scene", "TestLevel", "--frames", "90"});
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["frame"], 90);
  EXPECT_EQ(state["scene"], "TestLevel");
  EXPECT_EQ(state["screen"], "start");
  EXPECT_EQ(state["riding"], false);
  EXPECT_EQ(state["paused"], false);
  EXPECT_EQ(state["advert"], false);
  EXPECT_EQ(state["enemiesAlive"], 3);
  EXPECT_EQ(state["enemiesDead"], 0);
  EXPECT_EQ(state["lesson"], -1);
  // The sound toggle sits at the top right: counted from the top, as a window's pixels are.
  const json* sound = Button(state, "SoundButtonClick");
  ASSERT_NE(sound, nullptr) << state.dump();
  EXPECT_GT((*sound)["x"].get<int>(), 400);
  EXPECT_LT((*sound)["y"].get<int>(), 100);
  EXPECT_EQ((*sound)["path"], "Hud/SoundButton");
  EXPECT_GT((*sound)["still"].get<double>(), 1.0) << "it has stood there since the level opened";
  EXPECT_EQ(Button(state, "ReviveButtonClick"), nullptr) << "the lose screen's buttons are not up";
}

TEST(PlayStateFile, AfterTheBotsFirstWinTheStateIsTheNextLevelsWithTheRewardPaid) {
  test::TempDirectory dir;
  const json state = StateAfter(dir, {"--autoplay", "--levels", "1", "--seed", "1"});
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["level"], 2);
  EXPECT_EQ(state["scene"], "Playground");
  EXPECT_GT(state["money"].get<int>(), 0);
  EXPECT_EQ(state["riding"], false);
  EXPECT_GT(state["enemiesAlive"].get<int>(), 0);
}

}  // namespace
}  // namespace klonkeroo::test
