// The game's lose screen in headless levels: the first opening with its slides and countdown,
// a revive and the second opening without the offer, retry, skip, failed videos, double
// presses, and a revive and a skip whose videos run at once. The HUD's hand-over is stood in for by
// LoseOpener, which opens the screen the way GameUI does, at given times of the scene, and samples
// it every frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <typeindex>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "platform/ui/Image.h"
#include "screens/LosePanel.h"
#include "screens/LosePanelTypes.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// Activates `Panel` and calls UpdateLosePanel at each of `Opens` (seconds since the scene
// started), then logs "lose t=... fill=... revive=... skip=... retry=... title=... scale=...
// alpha=..." every frame (local y of the elements, the panel's x scale, the background alpha).
class LoseOpener : public Component {
 public:
  Ref<GameObject> Panel;
  std::vector<float> Opens;

  void Start() override { _startedAt = Time::GameTimeExact(); }
  void Update() override;

 private:
  void Sample(const LosePanel& screen) const;

  double _startedAt = 0.0;
  std::size_t _next = 0;
};

namespace {

Object* Element(const LosePanel& screen, const std::string& field) {
  const FieldValue v = screen.Type()->FindField(field)->Get(screen, 0);
  return std::get<Object*>(v);
}

float LocalY(const LosePanel& screen, const std::string& field) {
  const auto* t = static_cast<const Transform*>(Element(screen, field));
  return t != nullptr ? t->LocalPosition().y : -99999.0f;
}

}  // namespace

void LoseOpener::Update() {
  GameObject* panel = Panel.Get();
  if (panel == nullptr) return;
  const double now = Time::GameTimeExact() - _startedAt;
  while (_next < Opens.size() && Opens[_next] <= now + 1e-6) {
    ++_next;
    panel->SetActive(true);
    if (LosePanel* screen = panel->GetComponent<LosePanel>()) screen->UpdateLosePanel();
  }
  if (_next > 0) {
    if (const LosePanel* screen = panel->GetComponent<LosePanel>()) Sample(*screen);
  }
}

void LoseOpener::Sample(const LosePanel& screen) const {
  const auto* filler = static_cast<const Image*>(Element(screen, "_reviveFiller"));
  const auto* background = static_cast<const Image*>(Element(screen, "_loseBackground"));
  const auto* panel = static_cast<const Transform*>(Element(screen, "_revivePanel"));
  char line[320];
  std::snprintf(
      line, sizeof line,
      "lose t=%.5f fill=%.5f revive=%.3f skip=%.3f retry=%.3f title=%.3f scale=%.5f alpha=%.5f",
      Time::GameTimeExact() - _startedAt, filler->FillAmount(), LocalY(screen, "_reviveButton"),
      LocalY(screen, "_skipButton"), LocalY(screen, "_retryButton"),
      LocalY(screen, "_tryAgainText"), panel->LocalScale().x, background->Color.a);
  Debug::Log(line);
}

namespace {

constexpr const char* kRevive = "Hud/LosePanel/ReviveButton";
constexpr const char* kSkip = "Hud/LosePanel/SkipButton";
constexpr const char* kRetry = "Hud/LosePanel/RetryButton";

class LoseScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    RegisterLosePanelTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    if (registry.Find(std::type_index(typeid(LoseOpener))) == nullptr) {
      registry.Register<LoseOpener>("LoseOpener")
          .Field("Panel", &LoseOpener::Panel)
          .Field("Opens", &LoseOpener::Opens);
    }
  }

  // A level with the lose screen under its HUD, opened at `opens`; two one-hit enemies far down
  // the track, so each forced blow a revive gives kills one of them.
  static json Level(const std::vector<float>& opens, std::vector<std::string> steps = {}) {
    LevelParts parts;
    parts.TrackLength = 200;
    parts.FinishAt = 250;
    parts.Steps = std::move(steps);
    for (int i = 0; i < 2; ++i) {
      const std::string id = "E" + std::to_string(i);
      parts.Enemies.push_back(
          {{"id", id}, {"name", id}, {"prefab", "Enemy"}, {"position", {0, 0, 150 + 10 * i}}});
    }
    parts.Extra.push_back({{"id", "Lose"}, {"prefab", "LosePanel"}, {"parent", "Hud"}});
    json opener = {{"type", "LoseOpener"},
                   {"fields", {{"Panel", {{"ref", "Lose"}}}, {"Opens", opens}}}};
    parts.Extra.push_back(
        {{"id", "Opener"}, {"name", "Opener"}, {"components", json::array({opener})}});
    json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 400}}}}};
    parts.Extra.push_back({{"id", "Ground"},
                           {"name", "Ground"},
                           {"position", {0, -0.5, 0}},
                           {"components", json::array({box})}});
    return LevelScene(parts);
  }

  // Boots at saved `level` into a list of five copies of `scene`, with `seeded` keys on top.
  static RunReport Boot(GameRun& run, int level, const json& scene, double seconds,
                        const json& script, const std::string& ads,
                        std::map<std::string, int> seeded = {}) {
    std::vector<std::string> names;
    for (int n = 1; n <= 5; ++n) names.push_back("Level" + std::to_string(n));
    for (const std::string& name : names) run.WriteScene(name, scene);
    run.WriteScene("Boot", BootScene(names));
    seeded["Level"] = level;
    run.Seed(seeded);
    return Checked(run.Run({"--seconds", std::to_string(seconds), "--ads", ads}, script));
  }

  // The level alone, without the global manager.
  static RunReport Alone(const json& scene, double seconds, const json& script,
                         const std::string& ads) {
    GameRun run;
    run.WriteScene("Level1", scene);
    return Checked(
        run.Run({"--scene", "Level1", "--seconds", std::to_string(seconds), "--ads", ads}, script));
  }

  static RunReport Checked(RunReport r) {
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
    return r;
  }
};

struct LoseSample {
  double T, Fill, Revive, Skip, Retry, Title, Scale, Alpha;
};

std::vector<LoseSample> Samples(const RunReport& r) {
  std::vector<LoseSample> s;
  for (const std::string& line : r.LogsStartingWith("lose ")) {
    s.push_back({SampleValue(line, "t"), SampleValue(line, "fill"), SampleValue(line, "revive"),
                 SampleValue(line, "skip"), SampleValue(line, "retry"), SampleValue(line, "title"),
                 SampleValue(line, "scale"), SampleValue(line, "alpha")});
  }
  return s;
}

// The last sample at or before `t`.
LoseSample At(const std::vector<LoseSample>& samples, double t) {
  LoseSample found{-1, 0, 0, 0, 0, 0, 0, 0};
  for (const LoseSample& s : samples) {
    if (s.T <= t + 1e-6) found = s;
  }
  EXPECT_GE(found.T, 0.0) << "no sample by " << t;
  return found;
}

double HomeY(const RunReport& r, const std::string& field) {
  return r.Field("Hud/LosePanel", "LosePanel", field)[1].get<double>();
}

json Click(double t, const std::string& path) {
  return {{"t", t}, {"click", path}};
}

std::vector<json> Rewarded(const RunReport& r, const std::string& placement) {
  std::vector<json> found;
  for (const json& e : r.Events("rewarded")) {
    if (e["placement"] == placement) found.push_back(e);
  }
  return found;
}

bool Alive(const RunReport& r, const std::string& enemy) {
  return r.Field(enemy, "Enemy", "IsAlive").get<bool>();
}

TEST_F(LoseScreen, FirstOpeningSlidesReviveAndSkipAtOnceRetryAfterTwoSecondsAndDrainsTheFiller) {
  const RunReport r = Alone(Level({1.0f}), 8.0, json(), "success");
  const std::vector<LoseSample> s = Samples(r);
  ASSERT_FALSE(s.empty());
  const double revive = HomeY(r, "_reviveButtonPos"), skip = HomeY(r, "_skipButtonPos");
  const double retry = HomeY(r, "_retryButtonPos"), title = HomeY(r, "_tryAgainTextPos");
  // Set-up put everything out of sight: the first frame of the opening has barely moved.
  const LoseSample first = s.front();
  EXPECT_LT(first.Revive, revive - 2500);
  EXPECT_LT(first.Retry, retry - 2900);
  EXPECT_GT(first.Title, title + 2500);
  EXPECT_LT(first.Scale, 0.2);
  EXPECT_NEAR(first.Fill, 1.0, 0.01);

  const LoseSample slid = At(s, 1.31);
  EXPECT_NEAR(slid.Revive, revive, 1e-3);
  EXPECT_NEAR(slid.Skip, skip, 1e-3);
  EXPECT_NEAR(slid.Title, title, 1e-3);
  EXPECT_NEAR(slid.Scale, 1.0, 1e-4);
  EXPECT_NEAR(slid.Alpha, 0.3, 1e-4);
  EXPECT_NEAR(slid.Retry, retry - 3000, 1e-3) << "retry waits two seconds";
  EXPECT_NEAR(At(s, 2.99).Retry, retry - 3000, 1e-3);
  EXPECT_GT(At(s, 3.2).Retry, retry - 3000 + 1);
  EXPECT_NEAR(At(s, 3.32).Retry, retry, 1e-3);

  // A linear drain from 1 to 0 over five seconds.
  for (const double t : {2.0, 3.5, 5.0})
    EXPECT_NEAR(At(s, t).Fill, 1.0 - (t - 1.0) / 5.0, 0.01) << t;
  EXPECT_NEAR(At(s, 6.05).Fill, 0.0, 1e-6);
  // Nothing happens when it runs out: the offer stays.
  for (const char* path : {kRevive, kSkip, kRetry, "Hud/LosePanel/RevivePanel"})
    EXPECT_TRUE(r.ActiveInHierarchy(path)) << path;
  EXPECT_EQ(r.Field("Hud/LosePanel", "LosePanel", "_reviveWasUsed"), false);
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), true) << "no one was defeated";
}

// The ring counts down the seconds its drain has left, and is empty once it has run out.
TEST_F(LoseScreen, TheReviveRingCountsDownItsSeconds) {
  constexpr const char* kCounter = "Hud/LosePanel/RevivePanel/Counter";
  EXPECT_EQ(Alone(Level({1.0f}), 3.5, json(), "success").Field(kCounter, "Text", "Text"), "3");
  EXPECT_EQ(Alone(Level({1.0f}), 6.5, json(), "success").Field(kCounter, "Text", "Text"), "");
}

TEST_F(LoseScreen, ARevivedPlayerMeetsTheSecondOpeningWithoutTheOffer) {
  // Defeated at 6, the screen at 7, revive at 8; defeated again more than five seconds later.
  const json script = json::array({Click(8.0, kRevive)});
  const RunReport r =
      Alone(Level({7.0f, 15.0f}, {"6 defeat", "14 defeat"}), 16.5, script, "success");
  const std::vector<LoseSample> s = Samples(r);
  ASSERT_EQ(Rewarded(r, "Revive").size(), 1u);
  EXPECT_EQ(Rewarded(r, "Revive")[0]["result"], "success");
  EXPECT_EQ(r.Field("Hud/LosePanel", "LosePanel", "_reviveWasUsed"), true);
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), false) << "the second defeat went through";
  EXPECT_NEAR(r.Field("Player", "Player", "_lastReviveTime").get<double>(), 8.0, 0.05);
  // The revive's forced blow took the current enemy only.
  EXPECT_FALSE(Alive(r, "E0"));
  EXPECT_TRUE(Alive(r, "E1"));

  // Second opening: skip and retry only, the elements already at home.
  EXPECT_FALSE(r.ActiveInHierarchy(kRevive));
  EXPECT_FALSE(r.ActiveInHierarchy("Hud/LosePanel/RevivePanel"));
  EXPECT_TRUE(r.ActiveInHierarchy(kSkip));
  EXPECT_TRUE(r.ActiveInHierarchy(kRetry));
  EXPECT_TRUE(r.ActiveInHierarchy("Hud/LosePanel/TryAgainText"));
  EXPECT_EQ(r.Field("Hud/LosePanel/Background", "Image", "enabled"), true);
  EXPECT_EQ(r.Field("Hud/LosePanel/RevivePanel/Counter", "Text", "Text"), "");
  EXPECT_EQ(r.Field("Hud/LosePanel/RevivePanel/Filler", "Image", "FillAmount"), 0.0);
  const LoseSample again = At(s, 15.0);
  EXPECT_NEAR(again.Skip, HomeY(r, "_skipButtonPos"), 1e-3);
  EXPECT_NEAR(again.Title, HomeY(r, "_tryAgainTextPos"), 1e-3);
}

TEST_F(LoseScreen, AGrantedReviveHidesTheScreenAndResumesPlay) {
  const RunReport r =
      Alone(Level({7.0f}, {"6 defeat"}), 9.0, json::array({Click(8.0, kRevive)}), "success");
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), true);
  EXPECT_TRUE(r.ActiveInHierarchy("Hud/LosePanel")) << "the screen's object stays active";
  EXPECT_EQ(r.Field("Hud/LosePanel/Background", "Image", "enabled"), false);
  for (const char* path :
       {kRevive, kSkip, kRetry, "Hud/LosePanel/RevivePanel", "Hud/LosePanel/TryAgainText"}) {
    EXPECT_FALSE(r.ActiveInHierarchy(path)) << path;
  }
}

TEST_F(LoseScreen, RetryCountsTheLossTracksItAndReloadsTheLevel) {
  struct Case {
    std::vector<double> Clicks;
  };
  // A double press in one frame counts once.
  for (const Case& c : {Case{{4.0}}, Case{{4.0, 4.0}}}) {
    GameRun run;
    json script = json::array();
    for (double t : c.Clicks) script.push_back(Click(t, kRetry));
    const RunReport r = Boot(run, 3, Level({1.0f}), 5.0, script, "success", {{"Money", 120}});
    const std::vector<std::string> scenes = r.ScenesLoaded();
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "Level3", "Level3"})) << c.Clicks.size();
    const std::vector<json> tracks = r.Events("track");
    std::vector<json> fails;
    for (const json& e : tracks) {
      if (e["kind"] == "fail") fails.push_back(e);
    }
    ASSERT_EQ(fails.size(), 1u) << c.Clicks.size();
    EXPECT_EQ(fails[0]["level"], 3);
    EXPECT_EQ(fails[0]["a"], "");
    EXPECT_EQ(fails[0]["b"], "");
    ASSERT_EQ(r.Events("interstitial").size(), 1u) << "the prefab's retry asks for one";
    EXPECT_EQ(r.Events("interstitial")[0]["placement"], "");
    EXPECT_EQ(r.Events("interstitial")[0]["ignoreInterval"], false);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "DeathCount"), 1);
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Level"), 3);
    EXPECT_EQ(r.Pref("Level"), 3);
    EXPECT_EQ(r.Pref("Money"), 120);
    EXPECT_TRUE(Rewarded(r, "Revive").empty() && Rewarded(r, "Skip").empty());
  }
}

TEST_F(LoseScreen, RetryWithoutTheManagerStillReloads) {
  const RunReport r = Alone(Level({1.0f}), 4.0, json::array({Click(3.5, kRetry)}), "success");
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Level1", "Level1"}));
  EXPECT_TRUE(r.Events("track").empty()) << "nothing to track";
}

TEST_F(LoseScreen, SkipOnLevelSevenLoadsTheEighthSceneOfTheListAboutASecondLater) {
  struct Case {
    std::vector<double> Clicks;
  };
  // Once, twice in one frame, and again after the video paid: the level goes up once.
  for (const Case& c : {Case{{2.0}}, Case{{2.0, 2.0}}, Case{{2.0, 2.3}}}) {
    GameRun run;
    json script = json::array();
    for (double t : c.Clicks) script.push_back(Click(t, kSkip));
    const RunReport r = Boot(run, 7, Level({1.0f}), 4.5, script, "success", {{"Money", 120}});
    const std::string label = std::to_string(c.Clicks.size()) + " presses";
    // Level 8 of five scenes plays the third.
    EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Level2", "Level3"})) << label;
    EXPECT_EQ(r.Pref("Level"), 8) << label;
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Level"), 8) << label;
    EXPECT_EQ(r.Pref("Money"), 120) << label;
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "Money"), 120) << label;
    EXPECT_EQ(r.Field("GlobalGameManager", "GlobalGameManager", "DeathCount"), 0) << label;
    for (const json& e : r.Events("track"))
      EXPECT_NE(e["kind"], "fail") << "a skip reports no failure";
    const std::vector<json> loads = r.Events("sceneLoaded");
    ASSERT_EQ(loads.size(), 3u);
    const std::vector<json> videos = Rewarded(r, "Skip");
    ASSERT_FALSE(videos.empty());
    const double paid = videos.front()["t"].get<double>();
    EXPECT_NEAR(loads[2]["t"].get<double>() - paid, 1.0, 0.05) << label;
  }
}

TEST_F(LoseScreen, AFailedVideoChangesNothingAndTheOfferStays) {
  const json script =
      json::array({Click(8.0, kRevive), Click(8.5, kSkip), Click(9.0, kRevive), Click(9.5, kSkip)});
  GameRun run;
  const RunReport r = Boot(run, 4, Level({7.0f}, {"6 defeat"}), 10.0, script, "fail");
  // Each press asked again, as a failure leaves the offer open.
  EXPECT_EQ(Rewarded(r, "Revive").size(), 2u);
  EXPECT_EQ(Rewarded(r, "Skip").size(), 2u);
  for (const json& e : r.Events("rewarded")) EXPECT_EQ(e["result"], "fail");
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), false);
  EXPECT_EQ(r.Field("Hud/LosePanel", "LosePanel", "_reviveWasUsed"), false);
  EXPECT_TRUE(Alive(r, "E0"));
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Level4"}));
  EXPECT_EQ(r.Pref("Level"), 4);
  for (const char* path : {kRevive, kSkip, kRetry}) EXPECT_TRUE(r.ActiveInHierarchy(path)) << path;
}

TEST_F(LoseScreen, EachVideoResultBelongsToItsOwnButton) {
  struct Case {
    const char* Name;
    std::vector<const char*> Presses;  // in one frame, so both videos are running at once
    bool Revived;
  };
  // A granted revive leaves the skip video to its own result; a granted skip leaves the level,
  // and a revive for a level on its way out is void.
  for (const Case& c : {Case{"revive, then skip", {kRevive, kSkip}, true},
                        Case{"skip, then revive", {kSkip, kRevive}, false}}) {
    SCOPED_TRACE(c.Name);
    json script = json::array();
    for (const char* button : c.Presses) script.push_back(Click(8.0, button));
    GameRun run;
    const RunReport r =
        Boot(run, 4, Level({7.0f}, {"6 defeat"}), 10.0, script, "success", {{"Money", 120}});
    ASSERT_EQ(Rewarded(r, "Revive").size(), 1u);
    ASSERT_EQ(Rewarded(r, "Skip").size(), 1u);
    EXPECT_EQ(Rewarded(r, "Revive")[0]["result"], "success");
    EXPECT_EQ(Rewarded(r, "Skip")[0]["result"], "success");
    // The revive's forced blow on the current enemy is the mark of the revive.
    EXPECT_EQ(r.LogsStartingWith("Death: E0").size(), c.Revived ? 1u : 0u);
    // The skip: level 5 saved and its scene loaded about a second after the video.
    EXPECT_EQ(r.Pref("Level"), 5);
    EXPECT_EQ(r.Pref("Money"), 120);
    EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Level4", "Level5"}));
    const std::vector<json> loads = r.Events("sceneLoaded");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_NEAR(loads[2]["t"].get<double>() - Rewarded(r, "Skip")[0]["t"].get<double>(), 1.0, 0.05);
  }
}

TEST_F(LoseScreen, ADoublePressOnReviveGrantsOnce) {
  // Two presses in one frame: a second grant would revive again and give E1 the forced blow too.
  const json script = json::array({Click(8.0, kRevive), Click(8.0, kRevive)});
  const RunReport r = Alone(Level({7.0f}, {"6 defeat"}), 9.5, script, "success");
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), true);
  EXPECT_FALSE(Alive(r, "E0"));
  EXPECT_TRUE(Alive(r, "E1")) << "one forced blow only";
  EXPECT_EQ(Rewarded(r, "Revive").size(), 1u);
}

}  // namespace
}  // namespace klonkeroo::test
