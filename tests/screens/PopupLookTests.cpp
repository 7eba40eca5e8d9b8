// Each pop-up drawn on the portrait canvas over a real level, headless: the drawing reports no
// engine error (a sprite name that is no sprite, a font that is missing) and the picture is
// written. With KLONKEROO_SHOTS_DIR set the pictures are kept there (docs/screenshots/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {

namespace {

namespace fs = std::filesystem;

// Returns the parsed scene by value, so each look can change its own copy. A scene that can't be
// opened leaves the text empty, json::parse then throws and the test fails.
json GameScene(const std::string& name) {
  std::ifstream in(std::string(GAME_ASSETS) + "/scenes/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// One picture: what to play, what to press and when to look. The table fills the fields by
// position, so a field added or moved here shifts the values of each row.
struct Look {
  std::string File;
  std::string Scene;  // a level of the game, played as level `Level`
  int Level;
  std::vector<std::string> Steps;
  json Controller;  // fields laid over the level's controller
  json Script;
  // Seconds into the run at which the picture is taken.
  double At;
  std::map<std::string, int> Seeded;
};

TEST(PopupLooks, EachPopUpIsDrawnOverALevelWithoutAnError) {
  const json tap = json::array(
      {{{"t", 0.8}, {"pointer", "down"}, {"x", 270}, {"y", 340}}, {{"t", 0.9}, {"pointer", "up"}}});
  // The times let each panel settle first: with the tap at 0.8 and the picture at 1.7, a pop-up
  // has 0.9 s to slide in. The flying coins are caught at 5.35, which is 0.75 s after the refusal
  // at 4.6.
  const std::vector<Look> looks = {
      {"popup-rage-offer.png",
       "Backyard",
       3,
       {"0.1 deaths 1"},
       json::object(),
       tap,
       1.7,
       {{"RageUsed", 1}}},
      {"popup-rating.png", "Arena", 6, {}, json::object(), json::array(), 1.2, {}},
      {"popup-huggy-offer.png", "Playground", 8, {}, json::object(), tap, 1.7, {}},
      {"popup-start-boosters.png", "Dojo", 4, {}, json::object(), json::array(), 2.0, {}},
      {"bonus-mini-game.png",
       "Dominoes",
       5,
       {"0.2 coins 10", "1.0 finish"},
       {{"IsBonusLevel", true}},
       json::array({{{"t", 0.3}, {"click", "Hud/BonusLevelStartPanel/BonusLevelStartButton"}},
                    {{"t", 0.5}, {"pointer", "down"}, {"x", 270}, {"y", 340}},
                    {{"t", 0.6}, {"pointer", "up"}}}),
       4.6,
       {}},
      {"bonus-coins-flying.png",
       "Dominoes",
       5,
       {"0.2 coins 10", "1.0 finish"},
       {{"IsBonusLevel", true}},
       json::array({{{"t", 0.3}, {"click", "Hud/BonusLevelStartPanel/BonusLevelStartButton"}},
                    {{"t", 0.5}, {"pointer", "down"}, {"x", 270}, {"y", 340}},
                    {{"t", 0.6}, {"pointer", "up"}},
                    {{"t", 4.6}, {"click", "Hud/BonusMiniGamePanel/BonusNoThanks"}}}),
       5.35,
       {}},
  };
  const char* keep = std::getenv("KLONKEROO_SHOTS_DIR");
  for (const Look& look : looks) {
    SCOPED_TRACE(look.File);
    GameRun run;
    json scene = GameScene(look.Scene);
    for (json& o : scene["objects"]) {
      // The controller has to be the first component of the object with the id "Level". An empty
      // Controller lays nothing over it.
      if (o.value("id", "") == "Level") o["components"][0]["fields"].update(look.Controller);
    }
    json driver = {{"type", "TestDriver"}, {"fields", {{"Steps", look.Steps}}}};
    scene["objects"].push_back(
        {{"id", "Driver"}, {"name", "Driver"}, {"components", json::array({driver})}});
    std::vector<std::string> names;
    // The same scene goes under ten names, so the saved level changes the progress the scene is
    // played at but not its contents.
    for (int n = 1; n <= 10; ++n) {
      names.push_back("Look" + std::to_string(n));
      run.WriteScene(names.back(), scene);
    }
    run.WriteScene("Boot", BootScene(names));
    std::map<std::string, int> seeded = {{"Level", look.Level}, {"Update072", 1}, {"Update081", 1},
                                         {"Money", 740},        {"Sound", 1},     {"Vibrate", 1}};
    // Laid on last, so a look's own value replaces a default with the same key.
    for (const auto& [key, value] : look.Seeded) seeded[key] = value;
    run.Seed(seeded);
    const fs::path shot = run.Data().Path() / look.File;
    // The run goes on 0.05 s past the picture, so that the moment asked for falls inside it.
    const RunReport r =
        run.Run({"--render", "--screen", "540x960", "--screenshot", shot.string(), "--at",
                 std::to_string(look.At), "--seconds", std::to_string(look.At + 0.05)},
                look.Script);
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
    // Checked before the size is read, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 10000u) << "a picture, not a blank";
    if (keep != nullptr)
      fs::copy_file(shot, fs::path(keep) / look.File, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace klonkeroo::test
