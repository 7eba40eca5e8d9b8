// The game's HUD prefab in headless levels: the start screen per level (strip, zone logo, skin
// button, badge, rating request), the start tap, the toggles, the key flash, the hand-over to
// the win screen with its reward, a finger held through the end of the level, restart and the
// test level's leave button, and the connectivity guard offline.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <typeindex>
#include <vector>

#include "core/GameController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// The finger that stays down through the end of a level: once `EndScreen` shows, it lifts
// ("lifted held=<0|1>", whether it was still down), then watches the level for `WatchFrames`
// frames, logging "in play" for each frame the level is in play again, and ends the run.
class LiftOnEndScreen : public Component {
 public:
  Ref<GameObject> EndScreen;
  std::int32_t WatchFrames = 60;

  // Works in two phases split by `_lifted`: wait for the screen and lift, then count frames. If
  // `EndScreen` never shows, nothing is logged and only the run's time limit ends it.
  void Update() override {
    if (!_lifted) {
      const GameObject* screen = EndScreen.Get();
      if (screen == nullptr || !screen->ActiveInHierarchy()) return;
      // Set before the lift is sent, so the finger goes up once even though the screen stays
      // active.
      _lifted = true;
      // The held state is read before the Up is sent; read afterwards, it would no longer tell
      // whether the finger had stayed down until now.
      Debug::Log(std::string("lifted held=") + (Input::PointerHeld() ? "1" : "0"));
      // The Up goes to the pointer's current position, so the lift brings no movement of its own.
      Input::Send(PointerInput{PointerInput::Kind::Up, Input::PointerPosition(), nullptr});
      return;
    }
    const GameController* controller = GameController::Instance.Get();
    if (controller != nullptr && controller->IsGame()) Debug::Log("in play");
    // Counts the frames after the lift, not the frame of the lift itself: with 60, the run ends on
    // the 60th frame watched.
    if (++_watched >= WatchFrames) Application::Quit();
  }

 private:
  bool _lifted = false;
  std::int32_t _watched = 0;
};

// Logs, on its first frame, the rectangle each of `Panels` has at home (where the HUD slides it
// back to: its rectangle less the slide) in screen pixels on each of three screens, as
// "rect WxH name x0 y0 x1 y1", and the canvas's area on each as "area WxH x0 y0 x1 y1".
class HomeRectProbe : public Component {
 public:
  std::vector<Ref<GameObject>> Panels;

  void Update() override {
    if (_logged) return;
    _logged = true;
    // Two portrait screens of the same shape, the second at half the size, and one wide window.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1280, 720}}) {
      const std::string screen = std::to_string(w) + "x" + std::to_string(h);
      for (const Ref<GameObject>& ref : Panels) {
        const GameObject* panel = ref.Get();
        if (panel == nullptr) continue;
        const Canvas* canvas = UiLayout::RootCanvasOf(*panel);
        const auto rect = UiLayout::ScreenRect(*panel, w, h);
        // A panel left out here produces no line, so the test notices it by counting the panels
        // per screen.
        if (canvas == nullptr || !rect) continue;
        const CanvasMapping mapping = canvas->Mapping(w, h);
        // The slide is in canvas units and the rectangle in pixels, so it is scaled before it is
        // taken off: a slide of 1000 at a scale of 0.5 moves the rectangle back by 500 pixels.
        const Vector3 slide = panel->GetTransform().LocalPosition();
        const Vector2 min = rect->Min - Vector2{slide.x, slide.y} * mapping.Scale;
        Debug::Log("rect " + screen + " " + panel->Name() + " " + std::to_string(min.x) + " " +
                   std::to_string(min.y) + " " + std::to_string(min.x + rect->Size.x) + " " +
                   std::to_string(min.y + rect->Size.y));
        // Logged again for every panel of the same screen; the test keys the areas by screen, so
        // the repeats just overwrite each other.
        const UiRect area = mapping.ScreenArea();
        Debug::Log("area " + screen + " " + std::to_string(area.Min.x) + " " +
                   std::to_string(area.Min.y) + " " + std::to_string(area.Max().x) + " " +
                   std::to_string(area.Max().y));
      }
    }
  }

 private:
  bool _logged = false;
};

// Logs the money counter's text and the saved money whenever either changes, as
// "money shown=N saved=M".
class MoneyWatch : public Component {
 public:
  Ref<Text> Counter;

  void Update() override {
    const Text* counter = Counter.Get();
    if (counter == nullptr) return;
    // Both values go into one string, so a single comparison catches a change in either.
    const std::string line =
        "money shown=" + counter->GetText() + " saved=" + std::to_string(Prefs::GetInt("Money"));
    // `_last` starts empty and a line never is, so the starting values are logged on the first
    // frame that has a counter.
    if (line == _last) return;
    _last = line;
    Debug::Log(line);
  }

 private:
  std::string _last;
};

namespace {

// Boots into a level with the game's HUD at saved `level`, with `seeded` keys on top.
RunReport Launch(GameRun& run, int level, std::map<std::string, int> seeded, LevelParts parts,
                 double seconds, const json& script = json(), std::vector<std::string> extra = {}) {
  parts.GameHud = true;
  // The finish lies beyond the end of the track, so the ride does not win the level by itself and
  // a test that wants the end asks for it with a step.
  parts.TrackLength = 200;
  parts.FinishAt = 250;
  std::vector<std::string> names;
  // Three scenes with the same content, so that a reload and a move to the next level can be told
  // apart by scene name: saved level 2 opens Hud2, and the one after it is Hud3.
  for (int n = 1; n <= 3; ++n) names.push_back("Hud" + std::to_string(n));
  for (const std::string& name : names) run.WriteScene(name, LevelScene(parts));
  run.WriteScene("Boot", BootScene(names));
  // Written after the caller's keys, so `level` wins over a "Level" among them.
  seeded["Level"] = level;
  run.Seed(seeded);
  std::vector<std::string> args = {"--seconds", std::to_string(seconds)};
  args.insert(args.end(), extra.begin(), extra.end());
  RunReport r = run.Run(args, script);
  // A non-fatal check, because the fatal form cannot be used in a function that returns a value;
  // the caller still gets the report.
  EXPECT_EQ(r.Code, 0) << r.Err;
  return r;
}

// Gives an empty string when the sprite is not a string in the report, so a missing sprite fails a
// comparison instead of throwing.
std::string SpriteOf(const RunReport& r, const std::string& path) {
  const json sprite = r.Field(path, "Image", "Sprite");
  return sprite.is_string() ? sprite.get<std::string>() : "";
}

TEST(Hud, TheLevelStripAndZoneLogoFollowTheLevel) {
  struct Case {
    int Level;
    // The strip holds ten levels and starts over: the index is (Level - 1) % 10, so 10 gives 9 and
    // 11 gives 0.
    int Active;  // the active icon; those before it are done
    // The logo changes one level earlier than the strip starts over, following Level / 10: levels
    // 10 and 11 both show the coin, and 20 already shows the key.
    std::string Logo;
  };
  // Zone sprites: star, coin, key, lock (see the prefab).
  for (const Case& c : {Case{1, 0, "icon:star"}, Case{10, 9, "icon:coin"}, Case{11, 0, "icon:coin"},
                        Case{20, 9, "icon:key"}}) {
    GameRun run;
    const RunReport r = Launch(run, c.Level, {}, {}, 0.5);
    for (int i = 0; i < 10; ++i) {
      const std::string icon =
          SpriteOf(r, "Hud/LevelProgressPanel/Strip/Level " + std::to_string(i + 1));
      // For level 10 the first nine icons are circles and the last is the star, with no ring left;
      // for level 11 the first is the star and the other nine are rings.
      const std::string expected = i < c.Active ? "circle" : i == c.Active ? "icon:star" : "ring:6";
      EXPECT_EQ(icon, expected) << "level " << c.Level << " icon " << i;
    }
    EXPECT_EQ(SpriteOf(r, "Hud/LevelProgressPanel/New Zone Logo"), c.Logo) << "level " << c.Level;
    EXPECT_EQ(r.Field("Hud/LevelProgressPanel/LevelText", "Text", "Text"),
              "Level " + std::to_string(c.Level));
    // The shadow is a text object of its own, so it has to be given the same words as the label it
    // sits behind.
    EXPECT_EQ(r.Field("Hud/LevelProgressPanel/LevelText/Shadow", "Text", "Text"),
              "Level " + std::to_string(c.Level));
  }
}

TEST(Hud, TheSkinButtonComesInFromLevelTwoAndItsBadgeAtThePrice) {
  struct Case {
    int Level, Money;
    bool SkinButtonHome, Badge;
  };
  // The two cases at level 2 sit on either side of the price: 499 is one short of 500, and exactly
  // 500 is enough for the badge.
  for (const Case& c :
       {Case{1, 0, false, false}, Case{2, 499, true, false}, Case{2, 500, true, true}}) {
    GameRun run;
    const RunReport r = Launch(run, c.Level, {{"Money", c.Money}, {"StartPrice", 500}}, {}, 1.0);
    const json home = r.Field("Hud", "GameUI", "_skinButtonPos");
    const json at = r.Object("Hud/SkinButton")->at("position");
    // Only x is compared, because this button slides sideways; one unit of slack allows for
    // rounding at the end of the slide.
    EXPECT_EQ(std::abs(at[0].get<double>() - home[0].get<double>()) < 1.0, c.SkinButtonHome)
        << "level " << c.Level;
    EXPECT_EQ(r.ActiveInHierarchy("Hud/SkinButton/Allow To Buy Sign"), c.Badge)
        << "money " << c.Money;
    EXPECT_EQ(r.Field("Hud/MoneyPanel/MoneyText", "Text", "Text"), std::to_string(c.Money));
  }
}

TEST(Hud, TheRatingRequestComesOnLevelSixOnlyOnceAndHoldsTheStartTap) {
  struct Case {
    int Level, RateDone;
    bool Asked;
  };
  LevelParts parts;
  // Inactive at the start, so finding it active at the end proves that the HUD opened it.
  parts.Extra.push_back({{"id", "RatePanel"}, {"name", "RatePanel"}, {"active", false}});
  // Points the HUD's `_ratePanel` at the plain object added above, which stands in for the pop-up.
  parts.HudOverrides =
      json::array({{{"fields", {{"GameUI", {{"_ratePanel", {{"ref", "RatePanel"}}}}}}}}});
  const json tap = json::array(
      {{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}}, {{"t", 0.6}, {"pointer", "up"}}});
  // Levels 6 and 11 ask while 1 and 5 do not, so the request returns every five levels but skips
  // the first; the last case shows that `RateDone` at 1 silences it.
  for (const Case& c : {Case{1, 0, false}, Case{5, 0, false}, Case{6, 0, true}, Case{11, 0, true},
                        Case{6, 1, false}}) {
    GameRun run;
    const RunReport r = Launch(run, c.Level, {{"RateDone", c.RateDone}}, parts, 1.0, tap);
    EXPECT_EQ(r.ActiveInHierarchy("RatePanel"), c.Asked) << "level " << c.Level;
    EXPECT_EQ(r.Field("Hud", "GameUI", "_isPopUpShowed"), c.Asked);
    // The same tap is sent in all cases, so the level is in play exactly when no pop-up held the
    // tap back.
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), !c.Asked)
        << "the start tap waits for the pop-up";
  }
}

TEST(Hud, TheStartTapSlidesTheHudAndStartsTheLevel) {
  GameRun run;
  // The finger goes down and is not lifted, so the press alone must start the level. The run lasts
  // another second, which gives the slides time to finish.
  const json tap = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}}});
  const RunReport r = Launch(run, 2, {}, {}, 1.5, tap);
  EXPECT_FALSE(r.ActiveInHierarchy("Hud/Start Panel"));
  EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), true);
  // Compares where a panel stands at the end of the run with the home position the HUD recorded,
  // shifted by (dx, dy), to within one unit on each axis.
  const auto near = [&](const std::string& path, const std::string& home, double dx, double dy) {
    const json at = r.Object(path)->at("position");
    const json h = r.Field("Hud", "GameUI", home);
    return std::abs(at[0].get<double>() - h[0].get<double>() - dx) < 1.0 &&
           std::abs(at[1].get<double>() - h[1].get<double>() - dy) < 1.0;
  };
  EXPECT_TRUE(near("Hud/ProgressPanel", "_progressPanelPos", 0, 0)) << "progress in";
  EXPECT_TRUE(near("Hud/RestartButton", "_restartButtonPos", 0, 0)) << "restart in";
  // Panels that leave end 1000 units from home, this one along x and the strip along y; those that
  // come in end at home.
  EXPECT_TRUE(near("Hud/SkinButton", "_skinButtonPos", 1000, 0)) << "skin button out";
  EXPECT_TRUE(near("Hud/LevelProgressPanel", "_levelProgressPanelPos", 0, 1000)) << "strip out";
}

TEST(Hud, TheTogglesSaveTheirSettingAndCopyItToTheManager) {
  GameRun run;
  // Sound is clicked once and goes from 1 to 0; vibration is clicked twice, from 1 to 0 and back
  // to 1, so a toggle that could only switch off would fail.
  const json clicks = json::array({{{"t", 0.5}, {"click", "Hud/SoundButton"}},
                                   {{"t", 0.6}, {"click", "Hud/VibrateButton"}},
                                   {{"t", 0.7}, {"click", "Hud/VibrateButton"}}});
  const RunReport r = Launch(run, 2, {{"Sound", 1}, {"Vibrate", 1}}, {}, 1.0, clicks);
  EXPECT_EQ(r.Pref("Sound"), 0);
  EXPECT_EQ(r.Pref("Vibrate"), 1);
  EXPECT_EQ(r.Field("Level", "GameController", "Sound"), false);
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Sound"), false);
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Vibrate"), true);
  EXPECT_EQ(SpriteOf(r, "Hud/SoundButton/Icon"), "icon:sound-off");
  EXPECT_EQ(SpriteOf(r, "Hud/VibrateButton/Icon"), "icon:vibrate");
}

TEST(Hud, AKeyFlashLightsAsManyIconsAsKeysUpToTheirNumber) {
  // The panel has three icons, so five keys light three and no more.
  for (const auto& [keys, lit] : std::vector<std::pair<int, int>>{{1, 1}, {5, 3}}) {
    GameRun run;
    LevelParts parts;
    parts.Steps = {"0.5 keys"};
    const RunReport r = Launch(run, 2, {{"Keys", keys}}, parts, 1.0);
    for (int i = 0; i < 3; ++i) {
      // An empty slot is a ring; a collected key shows the key.
      EXPECT_EQ(SpriteOf(r, "Hud/KeyPanel/Key " + std::to_string(i + 1)) == "icon:key", i < lit)
          << keys << " keys, icon " << i;
    }
  }
}

TEST(Hud, TheWinHandOverPaysFiftyAndTenAChest) {
  // Three chests give 50 + 3 * 10 = 80.
  for (const auto& [chests, reward] : std::vector<std::pair<int, int>>{{0, 50}, {3, 80}}) {
    GameRun run;
    LevelParts parts;
    // The chests are set before the finish, since the reward is worked out from them when the
    // level is handed over.
    parts.Steps = {"0.3 chests " + std::to_string(chests), "0.5 finish"};
    const RunReport r = Launch(run, 2, {}, parts, 2.0);
    EXPECT_EQ(r.Field("Hud", "GameUI", "_money"), reward) << chests << " chests";
  }
}

// What shows together at the top of the screen must not overlap on a tall phone, a small one or
// a wide window: on the start screen money, the level strip, the toggles and the skin button; in
// play money, the path bar, restart, keys, the boss bar and the toggles.
TEST(Hud, TheHudsPanelsDoNotOverlapOnAnyScreen) {
  RegisterTestTypes();
  // The registry is shared by the whole process and the type may already be in it, so it is added
  // only when absent. This has to happen before a scene that names the type is loaded.
  if (TypeRegistry::Global().Find(std::type_index(typeid(HomeRectProbe))) == nullptr) {
    TypeRegistry::Global()
        .Register<HomeRectProbe>("HomeRectProbe")
        .Field("Panels", &HomeRectProbe::Panels);
  }
  // Two groups, because some panels share a place at different times: the level strip and the path
  // bar, for instance, are never checked against each other.
  const std::vector<std::string> start = {"MoneyPanel", "LevelProgressPanel", "SoundButton",
                                          "VibrateButton", "SkinButton"};
  const std::vector<std::string> play = {"MoneyPanel",   "ProgressPanel",   "RestartButton",
                                         "KeyPanel",     "BossHealthPanel", "SoundButton",
                                         "VibrateButton"};
  json panels = json::array();
  for (const char* name :
       {"MoneyPanel", "LevelProgressPanel", "SoundButton", "VibrateButton", "SkinButton",
        "ProgressPanel", "RestartButton", "KeyPanel", "BossHealthPanel"}) {
    panels.push_back({{"ref", std::string("Hud/") + name}});
  }
  LevelParts parts;
  parts.Extra.push_back({{"id", "Probe"},
                         {"name", "Probe"},
                         {"components", json::array({{{"type", "HomeRectProbe"},
                                                      {"fields", {{"Panels", panels}}}}})}});
  GameRun run;
  const RunReport r = Launch(run, 2, {}, parts, 0.2);
  struct Box {
    double X0, Y0, X1, Y1;
  };
  std::map<std::string, std::map<std::string, Box>> rects;  // screen -> panel -> rectangle
  std::map<std::string, Box> areas;
  for (const std::string& line : r.LogsStartingWith("rect ")) {
    // Skips the five characters of "rect ". The fields are split at blanks, which works because no
    // panel name contains one.
    std::istringstream in(line.substr(5));
    std::string screen;
    std::string name;
    Box b{};
    in >> screen >> name >> b.X0 >> b.Y0 >> b.X1 >> b.Y1;
    rects[screen][name] = b;
  }
  for (const std::string& line : r.LogsStartingWith("area ")) {
    std::istringstream in(line.substr(5));
    std::string screen;
    Box b{};
    in >> screen >> b.X0 >> b.Y0 >> b.X1 >> b.Y1;
    areas[screen] = b;
  }
  // Fatal, because with no rectangles logged the loops below would check nothing and the test
  // would pass.
  ASSERT_EQ(rects.size(), 3u) << r.Report["events"];
  for (const auto& [screen, placed] : rects) {
    SCOPED_TRACE(screen);
    // Ensures that every panel was measured, so the lookups by name below cannot throw.
    ASSERT_EQ(placed.size(), 9u);
    const Box area = areas.at(screen);
    for (const auto& [name, b] : placed) {
      EXPECT_TRUE(b.X0 >= area.X0 - 0.5 && b.Y0 >= area.Y0 - 0.5 && b.X1 <= area.X1 + 0.5 &&
                  b.Y1 <= area.Y1 + 0.5)
          << name << " is off the screen";
    }
    for (const auto* group : {&start, &play}) {
      for (std::size_t i = 0; i < group->size(); ++i) {
        // Starts after `i`, so each pair is checked once and no panel against itself: 10 pairs on
        // the start screen, 21 in play.
        for (std::size_t j = i + 1; j < group->size(); ++j) {
          const Box& a = placed.at((*group)[i]);
          const Box& b = placed.at((*group)[j]);
          // Two rectangles are apart if they are separated along at least one axis. Half a pixel
          // of overlap is forgiven: a right edge at 100 and a left edge at 99.6 pass, as 100 <=
          // 100.1.
          const bool apart =
              a.X1 <= b.X0 + 0.5 || b.X1 <= a.X0 + 0.5 || a.Y1 <= b.Y0 + 0.5 || b.Y1 <= a.Y0 + 0.5;
          EXPECT_TRUE(apart) << (*group)[i] << " overlaps " << (*group)[j];
        }
      }
    }
  }
}

// A claimed reward is saved at once; the counter then rises in steps to the saved amount and
// never shows more.
TEST(Hud, TheClaimedRewardCountsUpToTheSavedMoneyAndNoFurther) {
  RegisterTestTypes();
  if (TypeRegistry::Global().Find(std::type_index(typeid(MoneyWatch))) == nullptr) {
    TypeRegistry::Global()
        .Register<MoneyWatch>("MoneyWatch")
        .Field("Counter", &MoneyWatch::Counter);
  }
  // The factor of the reward: 1 for the plain button, 5 for the other.
  for (const int k : {1, 5}) {
    SCOPED_TRACE("reward x" + std::to_string(k));
    LevelParts parts;
    parts.Steps = {"0.3 finish"};
    parts.Extra.push_back(
        {{"id", "Watch"},
         {"name", "Watch"},
         {"components", json::array({{{"type", "MoneyWatch"},
                                      {"fields", {{"Counter", {{"ref", "Hud/MoneyText"}}}}}}})}});
    const std::string button = k == 1 ? "Hud/WinPanel/FinishButton" : "Hud/WinPanel/X5Button";
    // Clicked well after the finish at 0.3, when the win screen is up, with 1.5 seconds left for
    // the counter to run.
    const json claim = json::array({{{"t", 3.0}, {"click", button}}});
    GameRun run;
    const RunReport r = Launch(run, 2, {{"Money", 340}}, parts, 4.5, claim, {"--ads", "success"});
    // No chests are set, so the base reward is 50: 390 for the plain claim, 590 for the fivefold
    // one.
    const int saved = 340 + 50 * k;
    ASSERT_EQ(r.Pref("Money"), saved);
    std::vector<int> shown;
    bool savedBeforeCounted = false;
    for (const std::string& line : r.LogsStartingWith("money ")) {
      const int value = static_cast<int>(SampleValue(line, "shown"));
      // `MoneyWatch` also logs when only the saved amount changes, so repeats of the shown value
      // are dropped and `shown` holds one entry per step of the counter.
      if (shown.empty() || shown.back() != value) shown.push_back(value);
      // True once a line has the full amount saved while the counter is still below it.
      if (SampleValue(line, "saved") == saved && value < saved) savedBeforeCounted = true;
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 340);
    EXPECT_EQ(shown.back(), saved) << "the count ends on the saved money";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only rises";
    EXPECT_LE(*std::max_element(shown.begin(), shown.end()), saved)
        << "and never passes the saved money";
    // A jump would leave just two values, the old amount and the new one.
    EXPECT_GE(shown.size(), 5u) << "it counts, it does not jump";
    EXPECT_TRUE(savedBeforeCounted) << "the money is saved before the count reaches it";
  }
}

TEST(Hud, AFingerHeldThroughTheEndOfTheLevelIsLiftedWithoutPuttingItBackInPlay) {
  RegisterTestTypes();
  if (TypeRegistry::Global().Find(std::type_index(typeid(LiftOnEndScreen))) == nullptr) {
    TypeRegistry::Global()
        .Register<LiftOnEndScreen>("LiftOnEndScreen")
        .Field("EndScreen", &LiftOnEndScreen::EndScreen)
        .Field("WatchFrames", &LiftOnEndScreen::WatchFrames);
  }
  struct Case {
    const char* Name;
    bool Won;  // the ride reaches the finish line; otherwise the player is defeated at 6 s
    bool Throwable;
  };
  for (const Case& c : {Case{"win", true, false}, Case{"defeat", false, false},
                        Case{"win with a throwable in hand", true, true},
                        Case{"defeat with a throwable in hand", false, true}}) {
    SCOPED_TRACE(c.Name);
    LevelParts parts;
    // The scenes are written here and not through `Launch`, which would set the finish out of
    // reach in the winning cases too.
    parts.GameHud = true;
    parts.TrackLength = c.Won ? 40 : 200;
    parts.FinishAt = c.Won ? 12 : 250;
    // The weapon is put in hand before the start tap, so the later press is made with it.
    if (c.Throwable) parts.Steps.push_back("0.1 weapon Throwable");
    if (!c.Won) parts.Steps.push_back("6 defeat");
    const std::string screen = c.Won ? "Hud/WinPanel" : "Hud/LosePanel";
    parts.Extra.push_back(
        {{"id", "Finger"},
         {"name", "Finger"},
         {"components", json::array({{{"type", "LiftOnEndScreen"},
                                      {"fields", {{"EndScreen", {{"ref", screen}}}}}}})}});
    GameRun run;
    for (const char* name : {"Level1", "Level2", "Level3"}) run.WriteScene(name, LevelScene(parts));
    run.WriteScene("Boot", BootScene({"Level1", "Level2", "Level3"}));
    // The last of the three levels is the one played, and the scene checked at the end must still
    // be this one.
    run.Seed({{"Level", 3}});
    // The start tap and its release, then a press on the control panel that is never let go.
    const json script = json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}},
                                     {{"t", 0.7}, {"pointer", "up"}},
                                     {{"t", 1.0}, {"pointer", "down"}, {"x", 600}, {"y", 700}}});
    // The time is only an upper limit: the probe quits the run once its frames are watched.
    const RunReport r = run.Run({"--seconds", "15"}, script);
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
    // Exactly one lift with the finger still down. Without this check the next one would pass for
    // a run in which the end screen never came.
    ASSERT_EQ(r.LogsStartingWith("lifted"), std::vector<std::string>{"lifted held=1"})
        << "the end screen came";
    EXPECT_TRUE(r.LogsStartingWith("in play").empty()) << "the lift put the level back in play";
    EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), false);
    EXPECT_EQ(r.Field("Hud", "GameUI", "_isPlayerHolding"), false);
    EXPECT_TRUE(r.ActiveInHierarchy(screen)) << "the screen stays";
    EXPECT_EQ(r.Report["scene"], "Level3");
  }
}

TEST(Hud, RestartReloadsTheLevelAndTheTestLevelsLeaveButtonMovesOn) {
  GameRun restart;
  const RunReport again = Launch(restart, 2, {{"Money", 30}}, {}, 1.0,
                                 json::array({{{"t", 0.5}, {"click", "Hud/RestartButton"}}}));
  // The level's scene is loaded a second time, while the boot scene is not run again.
  EXPECT_EQ(again.ScenesLoaded(), (std::vector<std::string>{"Boot", "Hud2", "Hud2"}));
  EXPECT_EQ(again.Pref("Level"), 2) << "nothing saved";

  GameRun quit;
  LevelParts parts;
  // A button outside the HUD prefab that calls the HUD's `QuitTestLevelClick` by name.
  parts.Extra.push_back({{"id", "Leave"},
                         {"name", "Leave"},
                         {"components", json::array({{{"type", "Button"},
                                                      {"fields",
                                                       {{"Target", {{"ref", "Hud/HudUI"}}},
                                                        {"Operation", "QuitTestLevelClick"}}}}})}});
  const RunReport left =
      Launch(quit, 2, {{"Money", 30}}, parts, 1.0, json::array({{{"t", 0.5}, {"click", "Leave"}}}));
  EXPECT_EQ(left.ScenesLoaded(), (std::vector<std::string>{"Boot", "Hud2", "Hud3"}));
  // Leaving saves the next level as reached, unlike a restart, but the money stays at 30: no
  // reward is paid.
  EXPECT_EQ(left.Pref("Level"), 3);
  EXPECT_EQ(left.Pref("Money"), 30);
}

TEST(Hud, OfflineTheConnectivityGuardShowsItsWindowAndKeepsAsking) {
  GameRun run;
  LevelParts parts;
  // A port nothing listens on refuses at once, so the test needs no network.
  parts.HudOverrides = json::array(
      {{{"fields", {{"GameUI", {{"_connectivityCheckAddress", "http://127.0.0.1:9/"}}}}}}});
  std::vector<std::string> names = {"Guarded"};
  parts.GameHud = true;
  run.WriteScene("Guarded", LevelScene(parts));
  json boot = BootScene(names);
  // Reaches the setting by position, so it relies on `BootScene` putting the component that has it
  // first on the first object.
  boot["objects"][0]["components"][0]["fields"]["IsCheckInternetConnection"] = true;
  run.WriteScene("Boot", boot);
  // The start tap lands on the window, which blocks what is under it: the level waits.
  const json tap = json::array(
      {{{"t", 0.5}, {"pointer", "down"}, {"x", 540}, {"y", 680}}, {{"t", 0.6}, {"pointer", "up"}}});
  const RunReport r = run.Run({"--seconds", "2"}, tap);
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_TRUE(r.ActiveInHierarchy("Hud/InternetLossWindow"));
  EXPECT_EQ(r.Field("Level", "GameController", "IsGame"), false);
  EXPECT_TRUE(r.ActiveInHierarchy("Hud/Start Panel"));
  // Two failures are the least that shows a repeat: the first request and one more after it.
  EXPECT_GE(r.LogsStartingWith("Error").size(), 2u) << "asked again after 0.3 s";
  EXPECT_TRUE(r.LogsStartingWith("Success").empty());
}

}  // namespace
}  // namespace klonkeroo::test
