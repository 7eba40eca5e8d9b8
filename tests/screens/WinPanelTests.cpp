// The win screen in headless runs: a boot scene lists a level with the game's win screen under a
// HUD canvas, a small driver opens it the way the HUD does, and the script presses its buttons;
// over several wins, a claimer does, and the interstitials the claims ask for come spaced out.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <fstream>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "core/GlobalGameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "platform/ui/Image.h"
#include "screens/WinPanel.h"
#include "screens/WinPanelTypes.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/support/SyncKillVfs.h"

namespace klonkeroo::test {

namespace {

// Opens the win screen `OpenAfter` seconds into the level, as the HUD would (activate, then
// UpdateWinPanel), after giving the manager a loss to forget. It logs the probed fill on the
// opening frame and the first moment `Watch` shows, counted from the opening.
class WinOpener : public Component {
 public:
  Ref<WinPanel> Panel;
  std::int32_t Money = 50;
  float OpenAfter = 0.5f;
  Ref<Image> Probe;
  Ref<GameObject> Watch;

  void Start() override { _startedAt = Time::GameTimeExact(); }

  void Update() override {
    const double now = Time::GameTimeExact() - _startedAt;
    if (!_opened && now + 1e-6 >= OpenAfter) {
      _opened = true;
      _openedAt = now;
      if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) global->DeathCount = 3;
      if (WinPanel* panel = Panel.Get()) {
        panel->GetGameObject().SetActive(true);
        panel->UpdateWinPanel(Money);
      }
      if (Image* probe = Probe.Get()) Debug::Log("fill " + std::to_string(probe->FillAmount()));
    }
    if (_opened && !_seen && Watch && Watch->ActiveInHierarchy()) {
      _seen = true;
      Debug::Log("shown " + std::to_string(now - _openedAt));
    }
  }

 private:
  double _startedAt = 0.0;
  double _openedAt = 0.0;
  bool _opened = false;
  bool _seen = false;
};

// The player on the win screen: taps `Button` as soon as it shows, and ends the run once the
// manager's level has reached `LastLevel`.
class Claimer : public Component {
 public:
  Ref<GameObject> Button;
  std::int32_t LastLevel = 0;

  void Update() override {
    const GlobalGameManager* global = GlobalGameManager::Instance.Get();
    if (global != nullptr && global->Level() >= LastLevel) {
      Application::Quit();
      return;
    }
    GameObject* button = Button.Get();
    if (_tapped || button == nullptr || !button->ActiveInHierarchy()) return;
    _tapped = true;
    Input::Send(PointerInput{PointerInput::Kind::Click, {}, Ref<GameObject>(button)});
  }

 private:
  bool _tapped = false;
};

// In a forked run: the pipe to the test, which hears each level the manager has reached once
// the claim that raised it returned (and with it, its save).
int gLevelReportTo = -1;

class LevelWitness : public Component {
 public:
  void Update() override {
    const GlobalGameManager* global = GlobalGameManager::Instance.Get();
    if (global == nullptr || global->Level() == _reported || gLevelReportTo < 0) return;
    _reported = global->Level();
    test::ForkedChild::Report(gLevelReportTo, _reported);
  }

 private:
  std::int32_t _reported = 0;
};

// Fills the disk of the data directory once the level has started (the store is open by then),
// and when `FreeOnceUnsaved` is set, frees it again once a save has been held back.
std::filesystem::path gFillerFile;

class DiskHog : public Component {
 public:
  bool FreeOnceUnsaved = false;

  void Start() override { Fill(); }
  void Update() override {
    if (!FreeOnceUnsaved) {
      // Whatever the store frees (a log emptied into the main file) is taken again at once.
      Fill();
    } else if (Prefs::HasUnsaved()) {
      _freed = true;
      std::error_code ignored;
      std::filesystem::remove(gFillerFile, ignored);
    }
  }

 private:
  bool _freed = false;

  void Fill() {
    if (_freed) return;
    std::ofstream filler(gFillerFile, std::ios::binary | std::ios::app);
    const std::string block(512, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
};

// A small memory file system mounted over a test's data directory, for as long as the test runs.
class TinyDisk {
 public:
  explicit TinyDisk(const std::filesystem::path& at) : _at(at) {
    _mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~TinyDisk() {
    if (_mounted) ::umount2(_at.c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;
  bool Mounted() const { return _mounted; }

 private:
  std::filesystem::path _at;
  bool _mounted = false;
};

// Kills the game (SIGKILL, as a crash would) once the manager's level reaches `Level`.
class KillAtLevel : public Component {
 public:
  std::int32_t Level = 0;

  void Update() override {
    const GlobalGameManager* global = GlobalGameManager::Instance.Get();
    if (global != nullptr && global->Level() >= Level) ::raise(SIGKILL);
  }
};

const std::string kPanel = "Hud/WinPanel";
const std::string kScreen = kPanel + "/";

struct Click {
  double T;
  std::string Button;
};

json Script(const std::vector<Click>& clicks) {
  json steps = json::array();
  for (const Click& c : clicks) steps.push_back({{"t", c.T}, {"click", kScreen + c.Button}});
  return steps;
}

// Progress as the first launch leaves it, at level `level`.
std::map<std::string, int> Progress(int level, int money = 100) {
  return {{"Level", level},
          {"Money", money},
          {"OpenBatSkin1", 1},
          {"FinishSkinTotalProgress", 4},
          {"FinishSkinCurrentProgress", 0},
          {"FinishSkinCurrentNumber", 0},
          {"FinishSkin1Opened", 0},
          {"FinishSkin2Opened", 0},
          {"FinishSkin3Opened", 0},
          {"Update072", 1},
          {"Update081", 1}};
}

double NumberAfter(const std::string& line, const std::string& prefix) {
  return std::stod(line.substr(prefix.size()));
}

class WinPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    RegisterWinPanelTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    if (registry.Find(std::type_index(typeid(WinOpener))) == nullptr) {
      registry.Register<WinOpener>("WinOpener")
          .Field("Panel", &WinOpener::Panel)
          .Field("Money", &WinOpener::Money)
          .Field("OpenAfter", &WinOpener::OpenAfter)
          .Field("Probe", &WinOpener::Probe)
          .Field("Watch", &WinOpener::Watch);
      registry.Register<Claimer>("Claimer")
          .Field("Button", &Claimer::Button)
          .Field("LastLevel", &Claimer::LastLevel);
      registry.Register<LevelWitness>("LevelWitness");
      registry.Register<KillAtLevel>("KillAtLevel").Field("Level", &KillAtLevel::Level);
      registry.Register<DiskHog>("DiskHog").Field("FreeOnceUnsaved", &DiskHog::FreeOnceUnsaved);
    }
  }

  // Level scenes: levels 1, 3, 5... play "WinLevel" with the screen, even levels "Arrival".
  void WriteScenes(GameRun& run, bool adsEnabled, int money = 50) {
    json boot = BootScene({"WinLevel", "Arrival"});
    boot["objects"][0]["components"][0]["fields"]["AdsEnabled"] = adsEnabled;
    run.WriteScene("Boot", boot);
    json opener = {{"type", "WinOpener"},
                   {"fields",
                    {{"Panel", {{"ref", "Win/WinPanel"}}},
                     {"Money", money},
                     {"Probe", {{"ref", "Win/Filler"}}},
                     {"Watch", {{"ref", "Win/GetSkinButton"}}}}}};
    json restart = {
        {"type", "Button"},
        {"fields", {{"Target", {{"ref", "Win/WinPanel"}}}, {"Operation", "RestartButtonClick"}}}};
    json hud = {
        {"id", "Hud"},
        {"name", "Hud"},
        {"components", json::array({{{"type", "Canvas"}}})},
        {"children",
         json::array({{{"id", "Win"}, {"prefab", "WinPanel"}},
                      {{"id", "Restart"},
                       {"name", "Restart"},
                       {"components", json::array({{{"type", "RectTransform"},
                                                    {"fields", {{"SizeDelta", {120, 120, 0}}}}},
                                                   {{"type", "Image"}},
                                                   restart})}}})}};
    json driver = {{"id", "Opener"}, {"name", "Opener"}, {"components", json::array({opener})}};
    run.WriteScene("WinLevel", {{"objects", json::array({hud, driver})}});
    run.WriteScene("Arrival",
                   {{"objects", json::array({{{"id", "Arrived"}, {"name", "Arrived"}}})}});
  }

  RunReport Play(GameRun& run, const std::string& ads, double seconds, const json& script,
                 const std::string& scene = "Boot") {
    RunReport r =
        run.Run({"--scene", scene, "--seconds", std::to_string(seconds), "--ads", ads}, script);
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
    return r;
  }
};

struct ClaimCase {
  const char* Name;
  int Level;
  bool AdsEnabled;
  int Reward;
  const char* Ads;
  std::vector<Click> Clicks;
  int MoneyGain;
  int LevelAfter;
  int Interstitials;
  int Rewarded;
};

TEST_F(WinPanelTest, ClaimsPayOnceAndOnlyWhatTheirPathAllows) {
  const std::vector<ClaimCase> cases = {
      {"plain", 1, true, 50, "success", {{2.0, "FinishButton"}}, 50, 2, 0, 0},
      {"plain, other reward", 3, false, 70, "success", {{2.0, "FinishButton"}}, 70, 4, 0, 0},
      {"x5 watched", 3, true, 50, "success", {{2.0, "X5Button"}}, 250, 4, 0, 1},
      {"x5 failed", 3, true, 50, "fail", {{2.0, "X5Button"}}, 0, 3, 0, 1},
      {"interstitial on level 3", 3, true, 50, "success", {{2.0, "FinishButton"}}, 50, 4, 1, 0},
      {"double press, one frame",
       3,
       false,
       50,
       "success",
       {{2.0, "FinishButton"}, {2.0, "FinishButton"}},
       50,
       4,
       0,
       0},
      {"double press, later",
       3,
       false,
       50,
       "success",
       {{2.0, "FinishButton"}, {2.4, "FinishButton"}},
       50,
       4,
       0,
       0},
      {"two x5 presses, one frame, one video",
       3,
       true,
       50,
       "success",
       {{2.0, "X5Button"}, {2.0, "X5Button"}},
       250,
       4,
       0,
       1},
      {"x5 and finish, one frame: the video decides",
       3,
       true,
       50,
       "success",
       {{2.0, "X5Button"}, {2.0, "FinishButton"}},
       250,
       4,
       0,
       1},
      {"finish while the x5 video plays",
       3,
       true,
       50,
       "success",
       {{2.0, "X5Button"}, {2.1, "FinishButton"}},
       250,
       4,
       0,
       1},
      {"finish and x5, one frame: finish decides",
       3,
       true,
       50,
       "success",
       {{2.0, "FinishButton"}, {2.0, "X5Button"}},
       50,
       4,
       1,
       0},
      {"x5 failed, then finish",
       3,
       true,
       50,
       "fail",
       {{2.0, "X5Button"}, {2.4, "FinishButton"}},
       50,
       4,
       1,
       1},
      {"x5 after the claim",
       3,
       false,
       50,
       "success",
       {{2.0, "FinishButton"}, {2.2, "X5Button"}},
       50,
       4,
       0,
       0},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    WriteScenes(run, c.AdsEnabled, c.Reward);
    run.Seed(Progress(c.Level));
    const RunReport r = Play(run, c.Ads, 2.8, Script(c.Clicks));
    EXPECT_EQ(r.Pref("Money"), 100 + c.MoneyGain);
    EXPECT_EQ(r.Pref("Level"), c.LevelAfter);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), 100 + c.MoneyGain);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "DeathCount"),
              c.MoneyGain > 0 ? 0 : 3);
    const std::vector<json> interstitials = r.Events("interstitial");
    EXPECT_EQ(static_cast<int>(interstitials.size()), c.Interstitials);
    EXPECT_EQ(static_cast<int>(r.LogsStartingWith("Show interstitial").size()), c.Interstitials);
    for (const json& e : interstitials) {
      EXPECT_EQ(e["placement"], "");
      EXPECT_EQ(e["ignoreInterval"], false);
    }
    const std::vector<json> rewarded = r.Events("rewarded");
    EXPECT_EQ(static_cast<int>(rewarded.size()), c.Rewarded);
    for (const json& e : rewarded) EXPECT_EQ(e["placement"], "FinishX5");
    // Labels as the screen opened: the reward, its shadow, and five times it on the x5 button.
    EXPECT_EQ(r.Field(kScreen + "RewardPanel/RewardText", "Text", "Text"),
              std::to_string(c.Reward));
    EXPECT_EQ(r.Field(kScreen + "RewardPanel/RewardText/Face", "Text", "Text"),
              std::to_string(c.Reward));
    EXPECT_EQ(r.Field(kScreen + "X5Button/RewardText", "Text", "Text"),
              std::to_string(5 * c.Reward));
    EXPECT_EQ(r.Field(kScreen + "X5Button/RewardShadowText", "Text", "Text"),
              std::to_string(5 * c.Reward));
    // Only a claim brings the curtain down; a failed video leaves the offer standing.
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "BlackCurtain"), c.MoneyGain > 0);
    EXPECT_TRUE(r.ActiveInHierarchy(kScreen + "X5Button"));
  }
}

TEST_F(WinPanelTest, InterstitialsAfterWinsComeAMinuteOfPlayApart) {
  // Every level opens its win screen 23 s in and the claim comes at once: a win about every
  // 24 s, from level 2 on, each asking for an interstitial.
  GameRun run;
  run.WriteScene("Boot", [] {
    json boot = BootScene({"WinLevel"});
    boot["objects"][0]["components"][0]["fields"]["AdsEnabled"] = true;
    return boot;
  }());
  json opener = {{"type", "WinOpener"},
                 {"fields", {{"Panel", {{"ref", "Win/WinPanel"}}}, {"OpenAfter", 23.0}}}};
  json claimer = {{"type", "Claimer"},
                  {"fields", {{"Button", {{"ref", "Win/FinishButton"}}}, {"LastLevel", 6}}}};
  json hud = {{"id", "Hud"},
              {"name", "Hud"},
              {"components", json::array({{{"type", "Canvas"}}})},
              {"children", json::array({{{"id", "Win"}, {"prefab", "WinPanel"}}})}};
  json player = {
      {"id", "Player"}, {"name", "Player"}, {"components", json::array({opener, claimer})}};
  run.WriteScene("WinLevel", {{"objects", json::array({hud, player})}});
  std::map<std::string, int> progress = Progress(2);
  // Every finish skin owned, so no win stops on a skin's stage.
  for (int n = 1; n <= 3; ++n) progress["FinishSkin" + std::to_string(n) + "Opened"] = 1;
  run.Seed(progress);

  const RunReport r = Play(run, "success", 200.0, json());
  ASSERT_EQ(r.Pref("Level"), 6) << "four wins";
  std::vector<json> asks;
  for (const json& e : r.Events("log")) {
    if (e["text"] == "Show interstitial") asks.push_back(e);
  }
  const std::vector<json> shown = r.Events("interstitial");
  ASSERT_EQ(asks.size(), 4u);
  const auto after = [&](std::size_t i) {
    return asks[i]["t"].get<double>() - asks[0]["t"].get<double>();
  };
  // The second and third wins came within a minute of the first; the fourth, after it.
  ASSERT_LT(after(2), 60.0);
  ASSERT_GE(after(3), 60.0);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]["frame"], asks[0]["frame"]);
  EXPECT_EQ(shown[1]["frame"], asks[3]["frame"]);
}

// A first launch and two won levels, killed at each sync SQLite asks for: the next launch finds
// every first-launch key, the money that exactly pays the levels won, and no level it was told of
// lost.
TEST_F(WinPanelTest, AFirstLaunchAndTwoWinsKilledAtAnySyncKeepEveryRewardWithItsLevel) {
  const auto scenes = [](GameRun& run) {
    run.WriteScene("Boot", BootScene({"WinLevel"}));
    json opener = {{"type", "WinOpener"},
                   {"fields", {{"Panel", {{"ref", "Win/WinPanel"}}}, {"OpenAfter", 0.2}}}};
    json claimer = {{"type", "Claimer"},
                    {"fields", {{"Button", {{"ref", "Win/FinishButton"}}}, {"LastLevel", 3}}}};
    json hud = {{"id", "Hud"},
                {"name", "Hud"},
                {"components", json::array({{{"type", "Canvas"}}})},
                {"children", json::array({{{"id", "Win"}, {"prefab", "WinPanel"}}})}};
    json player = {{"id", "Player"},
                   {"name", "Player"},
                   {"components", json::array({opener, claimer, {{"type", "LevelWitness"}}})}};
    run.WriteScene("WinLevel", {{"objects", json::array({hud, player})}});
  };
  int killPoints = 0;
  int previousLevel = 0;
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE("killed at sync " + std::to_string(killAt));
    ASSERT_LT(killAt, 80) << "the run never got through";
    GameRun run;
    scenes(run);
    test::ForkedChild child([&](int reportTo) {
      gLevelReportTo = reportTo;
      test::KillAtSync(killAt);
      return run.Run({"--scene", "Boot", "--seconds", "30"}).Code;
    });
    std::int32_t acknowledged = 0;
    while (const auto level = child.Read()) acknowledged = std::max(acknowledged, *level);
    const int status = child.Wait();
    ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "child exit status " << status;

    // The next launch, which stops before its win screen opens.
    const RunReport next = run.Run({"--scene", "Boot", "--frames", "2"});
    ASSERT_EQ(next.Code, 0) << next.Err;
    const int level = next.Pref("Level");
    EXPECT_GE(level, 1);
    EXPECT_GE(level, acknowledged) << "a level the game had saved was lost";
    EXPECT_EQ(next.Pref("Money"), 50 * (level - 1)) << "level " << level;
    for (const char* key : {"Sound", "Vibrate", "StartPrice", "OpenBatSkin1", "ExtraMoneyCount",
                            "FinishSkinTotalProgress", "Update072", "Update081", "RageUsed"}) {
      EXPECT_TRUE(next.HasPref(key)) << key;
    }
    EXPECT_EQ(next.Pref("StartPrice"), 500);
    EXPECT_EQ(next.Report["prefs"].size(), 51u);
    // A later kill point has let at least as much become durable.
    EXPECT_GE(level, previousLevel);
    previousLevel = level;
    if (status == 0) {
      EXPECT_EQ(level, 3);
      break;
    }
    ++killPoints;
  }
  // The store's creation, the seeding, two progress counts and two claims each sync at least once.
  EXPECT_GE(killPoints, 6);
}

// A tap that arrives in the first frame of a level, before its screens have set themselves up
// and hidden: the win screen is not open, so nothing is claimed. At short frame times the first
// frame has no physics step, which is where set-up used to come after the input.
TEST_F(WinPanelTest, ATapInTheFirstFrameOfALevelClaimsNothing) {
  for (const char* button : {"FinishButton", "X5Button"}) {
    for (const int framesPerSecond : {60, 120, 240}) {
      SCOPED_TRACE(std::string(button) + " at " + std::to_string(framesPerSecond) +
                   " frames a second");
      GameRun run;
      WriteScenes(run, false);
      run.Seed(Progress(3));
      const double dt = 1.0 / framesPerSecond;
      // The boot scene plays frames 0 and 1; the level's first frame is frame 2, at 2 dt.
      const RunReport r = run.Run({"--scene", "Boot", "--frames", "40", "--dt", json(dt).dump()},
                                  Script({{1.5 * dt, button}}));
      ASSERT_EQ(r.Code, 0) << r.Err;
      EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
      ASSERT_EQ(r.Events("sceneLoaded").back()["frame"], 1);
      EXPECT_EQ(r.Pref("Level"), 3);
      EXPECT_EQ(r.Pref("Money"), 100);
      EXPECT_TRUE(r.Events("rewarded").empty());
      EXPECT_EQ(r.Field(kPanel, "WinPanel", "_claimed"), false);
    }
  }
}

// Two wins in a row from level 3, every finish skin owned so no win stops on a skin's stage;
// `hog` (when not null) is a DiskHog on the player.
void WriteTwoWins(GameRun& run, const json& hog) {
  run.WriteScene("Boot", BootScene({"WinLevel"}));
  json opener = {{"type", "WinOpener"}, {"fields", {{"Panel", {{"ref", "Win/WinPanel"}}}}}};
  json claimer = {{"type", "Claimer"},
                  {"fields", {{"Button", {{"ref", "Win/FinishButton"}}}, {"LastLevel", 5}}}};
  json hud = {{"id", "Hud"},
              {"name", "Hud"},
              {"components", json::array({{{"type", "Canvas"}}})},
              {"children", json::array({{{"id", "Win"}, {"prefab", "WinPanel"}}})}};
  json components = json::array({opener, claimer});
  if (!hog.is_null()) components.push_back(hog);
  json player = {{"id", "Player"}, {"name", "Player"}, {"components", components}};
  run.WriteScene("WinLevel", {{"objects", json::array({hud, player})}});
  std::map<std::string, int> progress = Progress(3);
  for (int n = 1; n <= 3; ++n) progress["FinishSkin" + std::to_string(n) + "Opened"] = 1;
  run.Seed(progress);
}

// The run played both wins from memory and told the player once why nothing could be saved.
void ExpectPlayedOnAndToldOnce(const RunReport& r, const std::string& why,
                               const std::filesystem::path& data) {
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"].dump();
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Level"), 5);
  EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), 200);
  const std::vector<json> told = r.Events("saveFailed");
  ASSERT_EQ(told.size(), 1u) << "told once, however many saves failed";
  const std::string text = told[0]["text"];
  EXPECT_EQ(text.rfind("Progress cannot be saved: ", 0), 0u) << text;
  EXPECT_NE(text.find(why), std::string::npos) << "says why: " << text;
  EXPECT_NE(text.find(data.string()), std::string::npos) << "names the file: " << text;
}

// A full disk: the win is played on from memory, the player is told once, and what could not be
// saved is saved as soon as there is room again.
TEST_F(WinPanelTest, AWinOnAFullDiskPlaysOnTellsThePlayerOnceAndIsSavedWhenThereIsRoom) {
  for (const bool freed : {false, true}) {
    SCOPED_TRACE(freed ? "room again after the failed save" : "full to the end");
    GameRun run;
    TinyDisk disk(run.Data().Path());
    if (!disk.Mounted())
      GTEST_SKIP() << "mounting a small memory disk needs privileges this machine lacks";
    WriteTwoWins(run, {{"type", "DiskHog"}, {"fields", {{"FreeOnceUnsaved", freed}}}});
    gFillerFile = run.Data().Path() / "filler";

    const RunReport r = run.Run({"--scene", "Boot", "--seconds", "6", "--ads", "success"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    ExpectPlayedOnAndToldOnce(r, "full", run.Data().Path());

    std::error_code ignored;
    std::filesystem::remove(gFillerFile, ignored);
    PrefsOpenResult reopened = SqlitePrefsStore::Open(run.Data().Path());
    ASSERT_TRUE(reopened.Store) << reopened.Error;
    EXPECT_EQ(reopened.Store->GetInt("Level"), freed ? 5 : 3);
    EXPECT_EQ(reopened.Store->GetInt("Money"), freed ? 200 : 100);
  }
}

// A won level is in the store's main file, not only in its log: a game killed after the claim
// and then stripped of its log (a copy of the main file, a cleaner) still has the win.
TEST_F(WinPanelTest, AWonLevelIsInTheMainFileOfTheStoreEvenIfTheLogIsLost) {
  GameRun run;
  WriteTwoWins(run, {{"type", "KillAtLevel"}, {"fields", {{"Level", 4}}}});
  test::ForkedChild child([&](int) { return run.Run({"--scene", "Boot", "--seconds", "6"}).Code; });
  ASSERT_EQ(child.Wait(), 128 + SIGKILL);
  const std::filesystem::path file = run.Data().Path() / SqlitePrefsStore::FileName;
  for (const char* companion : {"-wal", "-shm"}) std::filesystem::remove(file.native() + companion);
  PrefsOpenResult reopened = SqlitePrefsStore::Open(run.Data().Path());
  ASSERT_TRUE(reopened.Store) << reopened.Error;
  EXPECT_EQ(reopened.Notice, "");
  EXPECT_EQ(reopened.Store->GetInt("Level"), 4);
  EXPECT_EQ(reopened.Store->GetInt("Money"), 150);
}

// A store file the system will not let us write (mounted read-only over itself): the same.
TEST_F(WinPanelTest, AWinOnAReadOnlyStorePlaysOnAndTellsThePlayerOnce) {
  GameRun run;
  WriteTwoWins(run, json());
  const std::filesystem::path file = run.Data().Path() / "prefs.sqlite";
  ASSERT_TRUE(std::filesystem::exists(file));
  if (::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "a read-only mount needs privileges this machine lacks";
  }
  const int remounted =
      ::mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr);
  const RunReport r = remounted == 0
                          ? run.Run({"--scene", "Boot", "--seconds", "6", "--ads", "success"})
                          : RunReport{};
  ::umount2(file.c_str(), MNT_DETACH);
  ASSERT_EQ(remounted, 0);
  ASSERT_EQ(r.Code, 0) << r.Err;
  ExpectPlayedOnAndToldOnce(r, "readonly", run.Data().Path());
  EXPECT_EQ(r.Pref("Level"), 3);
}

// Money and level stop at the 32-bit limit instead of wrapping round into a debt.
TEST_F(WinPanelTest, MoneyAndLevelStopAtTheirLimit) {
  constexpr int Max = 2147483647;
  struct Case {
    const char* Name;
    int Level;
    int Money;
    const char* Button;
    int MoneyAfter;
    int LevelAfter;
  };
  const std::vector<Case> cases = {
      {"a plain win just below the limit", 3, Max - 10, "FinishButton", Max, 4},
      {"five times the reward", 3, Max - 100, "X5Button", Max, 4},
      {"the last level there is", Max, 100, "FinishButton", 150, Max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    WriteScenes(run, false);
    run.Seed(Progress(c.Level, c.Money));
    const RunReport r = Play(run, "success", 2.8, Script({{2.0, c.Button}}));
    EXPECT_EQ(r.Pref("Money"), c.MoneyAfter);
    EXPECT_EQ(r.Pref("Level"), c.LevelAfter);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), c.MoneyAfter);
  }
}

TEST_F(WinPanelTest, ClaimLoadsTheNextLevelAboutASecondLaterBehindTheCurtain) {
  GameRun run;
  WriteScenes(run, false);
  run.Seed(Progress(1));
  const RunReport r = Play(run, "success", 4.0, Script({{2.0, "FinishButton"}}));
  EXPECT_EQ(r.Report["scene"], "Arrival");
  ASSERT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "WinLevel", "Arrival"}));
  const double arrived = r.Events("sceneLoaded").back()["t"].get<double>();
  EXPECT_NEAR(arrived, 3.0, 0.05);
  EXPECT_EQ(r.Pref("Level"), 2);
}

TEST_F(WinPanelTest, LevelOpenedOnItsOwnClaimsWithoutPayingOrLeaving) {
  GameRun run;
  WriteScenes(run, true);
  run.Seed(Progress(3));
  // No boot scene, so no manager: nothing to pay into and no next level to go to.
  const RunReport r = Play(run, "success", 3.5, Script({{2.0, "FinishButton"}}), "WinLevel");
  EXPECT_EQ(r.Report["scene"], "WinLevel");
  EXPECT_EQ(r.Pref("Money"), 100);
  EXPECT_EQ(r.Pref("Level"), 3);
  EXPECT_TRUE(r.Events("interstitial").empty());
  EXPECT_TRUE(r.ActiveInHierarchy(kScreen + "BlackCurtain"));
  EXPECT_EQ(r.Field(kPanel, "WinPanel", "_claimed"), true);
}

TEST_F(WinPanelTest, RewardedResultForADestroyedScreenPaysNothing) {
  GameRun run;
  WriteScenes(run, true);
  run.Seed(Progress(3));
  // The restart reloads the level at the end of the frame; the video's result comes after.
  const RunReport r = Play(run, "success", 1.0,
                           json::array({{{"t", 0.8}, {"click", kScreen + "X5Button"}},
                                        {{"t", 0.8}, {"click", "Hud/Restart"}}}));
  ASSERT_EQ(r.Events("rewarded").size(), 1u);
  EXPECT_EQ(r.Events("rewarded")[0]["result"], "success");
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "WinLevel", "WinLevel"}));
  EXPECT_EQ(r.Pref("Money"), 100);
  EXPECT_EQ(r.Pref("Level"), 3);
}

TEST_F(WinPanelTest, FourWinsFillTheFinishSkinAndOpenTheStage) {
  GameRun run;
  WriteScenes(run, false);
  run.Seed(Progress(1));
  for (int win = 1; win <= 4; ++win) {
    SCOPED_TRACE("win " + std::to_string(win));
    run.Seed({{"Level", 1}});
    // The claim ends the first three; the fourth waits on its open-skin stage.
    const std::vector<Click> clicks =
        win < 4 ? std::vector<Click>{{2.0, "FinishButton"}} : std::vector<Click>{};
    const RunReport r = Play(run, "success", 2.6, Script(clicks));
    EXPECT_EQ(r.Field(kScreen + "NewSkinPanel/Counter", "Text", "Text"),
              std::to_string(win * 25) + "%");
    EXPECT_EQ(r.Field(kScreen + "NewSkinPanel/CounterShadow", "Text", "Text"),
              std::to_string(win * 25) + "%");
    EXPECT_EQ(r.Pref("FinishSkinCurrentProgress"), win % 4);
    EXPECT_EQ(r.Field(kScreen + "NewSkinPanel/FillerLogo", "Image", "Sprite"), "icon:star");
    const std::vector<std::string> fill = r.LogsStartingWith("fill ");
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_NEAR(NumberAfter(fill[0], "fill "), (win - 1) / 4.0, 0.01);
    const bool earned = win == 4;
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "FinishButton"), !earned);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "X5Button"), !earned);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "GetSkinButton"), earned);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "NoThanksButton"), earned);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "SkinHeadPanel"), earned);
    EXPECT_EQ(r.Field(kScreen + "OpenedLogo", "Image", "Sprite"), "icon:star");
    const std::vector<std::string> shown = r.LogsStartingWith("shown ");
    if (earned) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NEAR(NumberAfter(shown[0], "shown "), 1.4, 0.02);
      // The progress panel shrinks away once the stage is in.
      EXPECT_FALSE(r.ActiveInHierarchy(kScreen + "NewSkinPanel"));
    } else {
      EXPECT_TRUE(shown.empty());
      EXPECT_NEAR(r.Field(kScreen + "NewSkinPanel/Filler", "Image", "FillAmount").get<double>(),
                  win / 4.0, 1e-4);
    }
  }
}

struct SkinEndCase {
  const char* Name;
  int Number;  // the saved finish skin being earned, its progress at 3 of 4
  std::vector<int> Opened;
  std::vector<std::string> Buttons;  // the claim (a video), the refusal, or both in one frame
  const char* Ads;
  bool Claimed;
  int NumberAfter;  // saved "FinishSkinCurrentNumber" afterwards
};

TEST_F(WinPanelTest, EarnedSkinIsClaimedForAVideoOrPassedOver) {
  const std::vector<SkinEndCase> cases = {
      {"claim skin 0", 0, {}, {"GetSkinButton"}, "success", true, 0},
      {"claim skin 2", 2, {0, 1}, {"GetSkinButton"}, "success", true, 2},
      {"claim refused by the video", 0, {}, {"GetSkinButton"}, "fail", false, 0},
      {"refuse skin 0", 0, {}, {"NoThanksButton"}, "success", false, 1},
      {"refuse skin 2 wraps", 2, {}, {"NoThanksButton"}, "success", false, 0},
      {"refusal while the skin video plays: the video decides",
       1,
       {},
       {"GetSkinButton", "NoThanksButton"},
       "success",
       true,
       1},
      {"refusal and a failed skin video",
       1,
       {},
       {"GetSkinButton", "NoThanksButton"},
       "fail",
       false,
       1},
      {"refusal first, then the video button",
       1,
       {},
       {"NoThanksButton", "GetSkinButton"},
       "success",
       false,
       2},
  };
  for (const SkinEndCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    WriteScenes(run, true);
    std::map<std::string, int> progress = Progress(3);
    progress["FinishSkinCurrentProgress"] = 3;
    progress["FinishSkinCurrentNumber"] = c.Number;
    for (int n : c.Opened) progress["FinishSkin" + std::to_string(n + 1) + "Opened"] = 1;
    run.Seed(progress);
    std::vector<Click> clicks;
    for (const std::string& button : c.Buttons) clicks.push_back({3.0, button});
    const RunReport r = Play(run, c.Ads, 3.4, Script(clicks));
    // A refusal that took effect passes the skin over; one pressed while the video plays does not.
    const bool refused = !c.Claimed && c.NumberAfter != c.Number;
    const bool left = c.Claimed || refused;
    const std::string skin = std::to_string(c.Number + 1);
    EXPECT_EQ(r.Pref("FinishSkin" + skin + "Opened"), c.Claimed ? 1 : 0);
    EXPECT_EQ(r.Pref("OpenBatSkin" + std::to_string(c.Number + 7)), c.Claimed ? 1 : 0);
    EXPECT_EQ(r.Pref("BatSkin"), c.Claimed ? c.Number + 6 : 0);
    const json owned = r.Field("GlobalGameManager", "GlobalGameManager", "OpenBatSkin");
    ASSERT_TRUE(owned.is_array());
    EXPECT_EQ(owned[static_cast<std::size_t>(c.Number + 6)], c.Claimed ? 1 : 0);
    EXPECT_EQ(r.Pref("FinishSkinCurrentNumber"), c.NumberAfter);
    EXPECT_EQ(r.Pref("FinishSkinCurrentProgress"), 0);
    EXPECT_EQ(r.Pref("Money"), left ? 150 : 100);
    EXPECT_EQ(r.Pref("Level"), left ? 4 : 3);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "YouClaimedText"), c.Claimed);
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "GetSkinButton"), !c.Claimed);
    // A watched video spares the interstitial; a refusal on level 3 with ads on gets one.
    EXPECT_EQ(r.Events("interstitial").size(), refused ? 1u : 0u);
    const std::vector<std::string> skipped = r.LogsStartingWith("Скин #");
    if (refused) {
      ASSERT_EQ(skipped.size(), 1u);
      EXPECT_EQ(skipped[0],
                "Скин #" + std::to_string(c.Number) + " был пропущен, переходим к следующему");
    } else {
      EXPECT_TRUE(skipped.empty());
    }
  }
}

struct SearchCase {
  const char* Name;
  int Number;
  std::vector<int> Opened;
  int Chosen;  // -1: nothing left to earn
  const char* Sprite;
};

TEST_F(WinPanelTest, ProgressGoesToTheFirstLockedSkinFromTheSavedOneWrappingRound) {
  const std::vector<SearchCase> cases = {
      {"saved one locked", 1, {}, 1, "ring:24"},
      {"skips an opened one", 1, {1}, 2, "circle"},
      {"wraps to the start", 2, {2}, 0, "icon:star"},
      {"wraps past opened ones", 2, {0, 2}, 1, "ring:24"},
      {"everything opened", 1, {0, 1, 2}, -1, ""},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    WriteScenes(run, false);
    std::map<std::string, int> progress = Progress(1);
    progress["FinishSkinCurrentNumber"] = c.Number;
    progress["FinishSkinCurrentProgress"] = 3;
    for (int n : c.Opened) progress["FinishSkin" + std::to_string(n + 1) + "Opened"] = 1;
    run.Seed(progress);
    // Ends before the stage would open, with a claim when nothing is left to earn.
    const std::vector<Click> clicks =
        c.Chosen < 0 ? std::vector<Click>{{1.0, "FinishButton"}} : std::vector<Click>{};
    const RunReport r = Play(run, "success", 1.5, Script(clicks));
    const bool anything = c.Chosen >= 0;
    EXPECT_EQ(r.ActiveInHierarchy(kScreen + "NewSkinPanel"), anything);
    EXPECT_EQ(r.Pref("FinishSkinCurrentProgress"), anything ? 0 : 3);
    EXPECT_EQ(r.Pref("FinishSkinCurrentNumber"), c.Number);
    if (anything) {
      EXPECT_EQ(r.Field(kPanel, "WinPanel", "_currentOpenedSkinNumber"), c.Chosen);
      EXPECT_EQ(r.Field(kScreen + "NewSkinPanel/FillerLogo", "Image", "Sprite"), c.Sprite);
      EXPECT_EQ(r.Field(kScreen + "NewSkinPanel/Counter", "Text", "Text"), "100%");
    } else {
      EXPECT_EQ(r.Pref("Level"), 2);
      EXPECT_TRUE(r.LogsStartingWith("Скин #").empty());
      EXPECT_EQ(r.Field(kPanel, "WinPanel", "current"), 0);
      EXPECT_EQ(r.Field(kPanel, "WinPanel", "total"), 4);
    }
  }
}

}  // namespace

}  // namespace klonkeroo::test
