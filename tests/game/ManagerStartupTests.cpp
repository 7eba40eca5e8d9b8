// The global game manager's start-up through headless runs of a boot scene: seeding, the two
// upgrade steps, settings, skin ownership, the scene of a level and the reminders.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <fstream>

#include "tests/game/GameRun.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/support/SyncKillVfs.h"

namespace klonkeroo::test {
namespace {

// Launches the game headlessly on prepared stores and checks the saved preferences, the manager's
// fields and the scene it ends in. A test seeds a store, or leaves it empty for a first launch,
// then runs a few frames and compares the report with the expected map of first values. The
// fixture's run keeps its data between launches, so one launch can be followed by another on the
// same store; tests that loop over cases make a new run for each. Seeding or damaging a store has
// to come before the launch that is to read it.
constexpr const char* kManager = "GlobalGameManager";

// Every key a first launch leaves, with its first value.
std::map<std::string, int> FirstLaunchKeys() {
  std::map<std::string, int> expected = {{"Money", 0},
                                         {"Level", 1},
                                         {"Vibrate", 1},
                                         {"Sound", 1},
                                         {"StartBoost", 0},
                                         {"Keys", 0},
                                         {"BatSkin", 0},
                                         {"TrailSkin", 0},
                                         {"HandSkin", 0},
                                         {"StartPrice", 500},
                                         {"AdditionalPrice", 0},
                                         {"ExtraMoneyCount", 200},
                                         {"FinishSkinCurrentProgress", 0},
                                         {"FinishSkinTotalProgress", 4},
                                         {"FinishSkinCurrentNumber", 0},
                                         {"RateDone", 0},
                                         {"LastRateLevel", 0},
                                         {"Update072", 1},
                                         {"ChestSkinCurrentNumber", 0},
                                         {"Update081", 1},
                                         {"RageUsed", 0}};
  // In each family skin 1 starts owned and the rest locked, so OpenBatSkin1 is 1 and OpenBatSkin2
  // to OpenBatSkin9 are 0. Trails stop at 6, while bats and hands go to 9.
  for (int n = 1; n <= 9; ++n) expected["OpenBatSkin" + std::to_string(n)] = n == 1 ? 1 : 0;
  for (int n = 1; n <= 6; ++n) expected["OpenTrailSkin" + std::to_string(n)] = n == 1 ? 1 : 0;
  for (int n = 1; n <= 9; ++n) expected["OpenHandSkin" + std::to_string(n)] = n == 1 ? 1 : 0;
  for (int n = 1; n <= 3; ++n) {
    expected["FinishSkin" + std::to_string(n) + "Opened"] = 0;
    expected["ChestSkin" + std::to_string(n) + "Opened"] = 0;
  }
  return expected;
}

// Turns the whole saved store into a map, so a comparison fails on a surplus key as well as on a
// missing or different one. Each value must be a number: get<int> throws on a string.
std::map<std::string, int> SavedPrefs(const RunReport& r) {
  std::map<std::string, int> saved;
  for (const auto& [key, value] : r.Report["prefs"].items()) saved[key] = value.get<int>();
  return saved;
}

class ManagerStartup : public ::testing::Test {
 protected:
  // Prepares ten empty scenes and lists them in the boot scene in order, so that levels 1 to 10
  // each have a scene of their own to load.
  void SetUp() override {
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) {
      names.push_back("Scene" + std::to_string(n));
      run.WriteScene(names.back(), json{{"objects", json::array()}});
    }
    run.WriteScene("Boot", BootScene(names));
  }

  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed launch
  // is therefore reported but its report still comes back, and the caller's checks go on.
  RunReport Launch() {
    RunReport r = run.Run({"--frames", "3"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    return r;
  }

  json ManagerField(const RunReport& r, const std::string& field) {
    return r.Field(kManager, "GlobalGameManager", field);
  }

  GameRun run;
};

TEST_F(ManagerStartup, AFirstLaunchWritesEveryKeyWithItsFirstValueAndLoadsLevelOne) {
  const RunReport r = Launch();
  const std::map<std::string, int> expected = FirstLaunchKeys();
  EXPECT_EQ(SavedPrefs(r), expected);

  EXPECT_EQ(ManagerField(r, "Level"), 1);
  EXPECT_EQ(ManagerField(r, "Money"), 0);
  EXPECT_EQ(ManagerField(r, "Vibrate"), true);
  EXPECT_EQ(ManagerField(r, "Sound"), true);
  EXPECT_EQ(ManagerField(r, "StartPrice"), 500);
  EXPECT_EQ(ManagerField(r, "ExtraMoneyCount"), 200);
  EXPECT_EQ(ManagerField(r, "CurrentOpenSkinsCount"), 0);
  EXPECT_EQ(ManagerField(r, "OpenBatSkin"), json({1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(ManagerField(r, "OpenTrailSkin"), json({1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.ScenesLoaded(), (std::vector<std::string>{"Boot", "Scene1"}));
  EXPECT_EQ(r.Report["scene"], "Scene1");
  EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
}

TEST_F(ManagerStartup, AnInstallWithoutTheUpgradeMarkersGetsOnlyTheUpgradeKeys) {
  // The seed has neither Update072 nor Update081. OpenHandSkin1 is stored as 0, unlike its first
  // value of 1, so seeding it again would show in the check below.
  run.Seed({{"Level", 4},
            {"Money", 120},
            {"OpenBatSkin2", 1},
            {"OpenHandSkin1", 0},
            {"Vibrate", 1},
            {"Sound", 1}});
  const RunReport r = Launch();
  for (const char* key :
       {"OpenHandSkin7", "OpenHandSkin8", "OpenHandSkin9", "ChestSkin1Opened", "ChestSkin2Opened",
        "ChestSkin3Opened", "ChestSkinCurrentNumber", "RageUsed"}) {
    EXPECT_TRUE(r.HasPref(key)) << key;
    EXPECT_EQ(r.Pref(key), 0) << key;
  }
  EXPECT_EQ(r.Pref("Update072"), 1);
  EXPECT_EQ(r.Pref("Update081"), 1);
  EXPECT_EQ(r.Pref("Level"), 4);
  EXPECT_EQ(r.Pref("Money"), 120);
  EXPECT_EQ(r.Pref("OpenBatSkin2"), 1);
  EXPECT_EQ(r.Pref("OpenHandSkin1"), 0) << "not seeded again";
  EXPECT_FALSE(r.HasPref("StartPrice"))
      << "first-launch keys are not written to an existing install";
  EXPECT_EQ(ManagerField(r, "Level"), 4);
  EXPECT_EQ(ManagerField(r, "Money"), 120);
  EXPECT_EQ(r.Report["scene"], "Scene4");
}

TEST_F(ManagerStartup, OnlyAStoredOneSwitchesASettingOn) {
  struct Case {
    int Vibrate, Sound;
    bool VibrateOn, SoundOn;
  };
  // The values 2, 0 and -1 must all read as off, which rules out a plain test for non-zero. The
  // other setting is 1 in each case, so the two cannot be mixed up unnoticed.
  for (const Case c :
       {Case{2, 1, false, true}, Case{1, 0, true, false}, Case{-1, 1, false, true}}) {
    GameRun fresh;
    fresh.WriteScene("Scene1", json{{"objects", json::array()}});
    fresh.WriteScene("Boot", BootScene({"Scene1"}));
    fresh.Seed({{"Level", 1}, {"Vibrate", c.Vibrate}, {"Sound", c.Sound}});
    const RunReport r = fresh.Run({"--frames", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Field(kManager, "GlobalGameManager", "Vibrate"), c.VibrateOn)
        << "Vibrate " << c.Vibrate;
    EXPECT_EQ(r.Field(kManager, "GlobalGameManager", "Sound"), c.SoundOn) << "Sound " << c.Sound;
    EXPECT_EQ(r.Pref("Vibrate"), c.Vibrate) << "start-up never rewrites a setting";
  }
}

TEST_F(ManagerStartup, TheOpenSkinCountCountsSkinsThreeToSixOfEachFamily) {
  struct Case {
    std::map<std::string, int> Owned;
    int Count;
  };
  // Only numbers 3 to 6 count. The first case has bat 3 inside the range and hand 2 below it,
  // giving 1; the second has four skins inside it; in the third 7, 8 and 9 lie above and 2 below,
  // giving 0.
  const std::vector<Case> cases = {
      {{{"OpenBatSkin3", 1}, {"OpenHandSkin2", 1}}, 1},
      {{{"OpenBatSkin6", 1}, {"OpenTrailSkin3", 1}, {"OpenTrailSkin6", 1}, {"OpenHandSkin4", 1}},
       4},
      {{{"OpenBatSkin7", 1}, {"OpenBatSkin9", 1}, {"OpenHandSkin8", 1}, {"OpenBatSkin2", 1}}, 0},
  };
  for (const Case& c : cases) {
    GameRun fresh;
    fresh.WriteScene("Scene1", json{{"objects", json::array()}});
    fresh.WriteScene("Boot", BootScene({"Scene1"}));
    std::map<std::string, int> seeded = c.Owned;
    // A saved level makes this an existing install, so the first-launch keys are not added. That
    // is why bat skin 1 is expected to read 0 below unless a case owns it.
    seeded["Level"] = 1;
    fresh.Seed(seeded);
    const RunReport r = fresh.Run({"--frames", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Field(kManager, "GlobalGameManager", "CurrentOpenSkinsCount"), c.Count)
        << json(c.Owned);
    const json bats = r.Field(kManager, "GlobalGameManager", "OpenBatSkin");
    for (int n = 1; n <= 9; ++n) {
      const auto it = c.Owned.find("OpenBatSkin" + std::to_string(n));
      // Skin numbers start at 1 and the manager's array at 0, so OpenBatSkin3 is found at index 2.
      EXPECT_EQ(bats[n - 1], it != c.Owned.end() ? 1 : 0) << "bat skin " << n;
    }
  }
}

TEST_F(ManagerStartup, LevelsBeyondTheListStartOverAtItsFirstScene) {
  // The scene number is (level - 1) % 10 + 1. Level 10 still gives Scene10, 11 wraps to Scene1, 20
  // gives Scene10 and 23 gives Scene3; the multiples of ten are where an off-by-one would show.
  for (const auto& [level, scene] : std::vector<std::pair<int, std::string>>{{1, "Scene1"},
                                                                             {9, "Scene9"},
                                                                             {10, "Scene10"},
                                                                             {11, "Scene1"},
                                                                             {20, "Scene10"},
                                                                             {23, "Scene3"}}) {
    GameRun fresh;
    for (int n = 1; n <= 10; ++n)
      fresh.WriteScene("Scene" + std::to_string(n), json{{"objects", json::array()}});
    std::vector<std::string> names;
    for (int n = 1; n <= 10; ++n) names.push_back("Scene" + std::to_string(n));
    fresh.WriteScene("Boot", BootScene(names));
    fresh.Seed({{"Level", level}});
    const RunReport r = fresh.Run({"--frames", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Report["scene"], scene) << "level " << level;
  }
}

TEST_F(ManagerStartup, EachLaunchCancelsTheEarlierRemindersAndCountsThemFromItself) {
  RunReport first = Launch();
  ASSERT_EQ(first.Events("notification").size(), 3u);
  const std::filesystem::path pending = run.Data().Path() / "notifications.json";
  // A day goes by: the first reminder has been shown, the other two are still to come.
  json document;
  // The temporary stream closes at the end of this statement, so the file is no longer open for
  // reading when it is rewritten below.
  std::ifstream(pending) >> document;
  ASSERT_EQ(document["pending"].size(), 3u);
  // Moving the due times back by a day and a minute stands in for waiting. The 24-hour reminder is
  // then a minute overdue, while the 48-hour and 168-hour ones still lie ahead, hence the two
  // cancellations expected later.
  for (json& entry : document["pending"])
    entry["dueTime"] = entry["dueTime"].get<double>() - 86400.0 - 60.0;
  std::ofstream(pending) << document.dump();

  // Read before the second launch, so the due times are compared with a moment slightly earlier
  // than the game's own clock reading. The 30 seconds of tolerance further down cover the time the
  // launch takes.
  const double launched =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const RunReport second = Launch();
  const std::vector<json> cancelled = second.Events("notificationsCancelled");
  // One event covers the whole cancellation and carries the number of reminders dropped, so two
  // pending reminders give one event with a count of 2.
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0]["count"], 2);
  const std::vector<json> scheduled = second.Events("notification");
  ASSERT_EQ(scheduled.size(), 3u);
  const std::vector<std::pair<double, std::string>> reminders = {
      {24, "Enemies attacking! Smash them now!"},
      {48, "Want to smash some ragdolls? Come in!"},
      {168, "One week of smashing through! Keep smashing!"}};
  json now;
  std::ifstream(pending) >> now;
  ASSERT_EQ(now["pending"].size(), 3u) << "only the new launch's reminders are pending";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scheduled[i]["title"], "Klonkeroo!");
    EXPECT_EQ(scheduled[i]["text"], reminders[i].second);
    EXPECT_EQ(scheduled[i]["smallIcon"], "ragdoll");
    EXPECT_EQ(scheduled[i]["largeIcon"], "ragdoll");
    // The delay is counted in seconds from the launch: 24 hours is 86400, 48 hours 172800 and 168
    // hours 604800.
    EXPECT_DOUBLE_EQ(scheduled[i]["delaySeconds"].get<double>(), reminders[i].first * 3600.0);
    EXPECT_NEAR(now["pending"][i]["dueTime"].get<double>(), launched + reminders[i].first * 3600.0,
                30.0);
  }
  EXPECT_EQ(scheduled[0]["data"], "First notification");
  EXPECT_EQ(scheduled[1]["data"], "Second notification");
  EXPECT_EQ(scheduled[2]["data"], "Seven notification");
}

TEST_F(ManagerStartup, AFirstLaunchKilledAtAnySyncIsCompleteAfterTheNextLaunch) {
  int killPoints = 0;
  // Each pass starts with an empty store and lets the first launch live one sync longer. The loop
  // ends at the first pass in which the launch finishes by itself, so every sync before that has
  // been tried as a kill point.
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE("first launch killed at sync " + std::to_string(killAt));
    // Stops the loop from running forever if the launch is killed on every pass.
    ASSERT_LT(killAt, 60) << "the first launch never got through";
    GameRun fresh;
    fresh.WriteScene("Scene1", json{{"objects", json::array()}});
    fresh.WriteScene("Boot", BootScene({"Scene1"}));
    // The first launch runs in a forked child so that the kill ends the child and leaves the test
    // process alive to start the next launch on the same data.
    test::ForkedChild child([&](int) {
      test::KillAtSync(killAt);
      return fresh.Run({"--frames", "2"}).Code;
    });
    const int status = child.Wait();
    // A child killed by SIGKILL is reported as 128 + 9 = 137. Any other non-zero status means that
    // the launch failed for a reason of its own and the pass proves nothing.
    ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << "first launch exit status " << status;

    const RunReport next = fresh.Run({"--frames", "2"});
    ASSERT_EQ(next.Code, 0) << next.Err;
    EXPECT_EQ(SavedPrefs(next), FirstLaunchKeys());
    EXPECT_EQ(next.Field(kManager, "GlobalGameManager", "Sound"), true);
    // Placed after the checks, so the launch that was not killed is also followed by a second one
    // and compared.
    if (status == 0) break;
    ++killPoints;
  }
  // With no kill at all the loop would end on its first pass and the test would pass without
  // having interrupted anything.
  EXPECT_GE(killPoints, 1);
}

// What a kill left of the seeding of earlier versions, which wrote one key at a time in list
// order; and stores that merely lack keys, which are no such remnant and are left as they are.
TEST_F(ManagerStartup, ASeedingCutShortByAnEarlierVersionIsCompletedAndKeepsWhatItHad) {
  struct Case {
    const char* Name;
    std::map<std::string, int> Left;
    bool Completed;
  };
  // A remnant has to be an unbroken run of keys from the start of the list. Money and Level are
  // its first two, so they count as a cut; Money, Level and Sound skip Vibrate, and a store
  // without Money lacks the very first key, so neither is completed.
  const std::vector<Case> cases = {
      {"cut after Level", {{"Money", 0}, {"Level", 1}}, true},
      {"cut after 13 keys, then played",
       {{"Money", 150},
        {"Level", 4},
        {"Vibrate", 0},
        {"Sound", 1},
        {"StartBoost", 0},
        {"Keys", 2},
        {"BatSkin", 0},
        {"TrailSkin", 0},
        {"HandSkin", 0},
        {"StartPrice", 500},
        {"AdditionalPrice", 0},
        {"ExtraMoneyCount", 200},
        {"OpenBatSkin1", 1}},
       true},
      {"a gap: not a cut", {{"Money", 0}, {"Level", 2}, {"Sound", 1}}, false},
      {"no Money: not a cut", {{"Level", 2}, {"Vibrate", 1}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun fresh;
    fresh.WriteScene("Scene1", json{{"objects", json::array()}});
    fresh.WriteScene("Boot", BootScene({"Scene1"}));
    fresh.Seed(c.Left);
    const RunReport r = fresh.Run({"--frames", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::map<std::string, int> expected = FirstLaunchKeys();
    if (!c.Completed) {
      // A store that is not completed still gets the keys of the two upgrade steps, so only those
      // stay in the expected map. The ChestSkin prefix takes in both the opened flags and the
      // current number.
      std::erase_if(expected, [&](const auto& entry) {
        const bool upgradeKey = entry.first.rfind("ChestSkin", 0) == 0 ||
                                entry.first == "Update072" || entry.first == "Update081" ||
                                entry.first == "RageUsed" || entry.first == "OpenHandSkin7" ||
                                entry.first == "OpenHandSkin8" || entry.first == "OpenHandSkin9";
        return !upgradeKey;
      });
    }
    // Laid over the map last, so that stored values win over first values: Money stays 150 and
    // Vibrate 0 in the played case. It also puts back the stored keys that the filter above
    // removed.
    for (const auto& [key, value] : c.Left) expected[key] = value;
    EXPECT_EQ(SavedPrefs(r), expected);
  }
}

// The level of the saved progress cannot be loaded: the run says which file and what is wrong,
// and ends with exit 2 instead of standing on the empty boot scene as if all were well.
TEST_F(ManagerStartup, ALevelThatCannotBeLoadedEndsTheRunSayingWhy) {
  GameRun fresh;
  // The id is a number where a string is required, so the file is valid JSON but not a valid
  // scene. The expected message names the file, the index of the object and the field.
  fresh.WriteScene("Scene1", json{{"objects", json::array({{{"id", 5}}})}});
  fresh.WriteScene("Boot", BootScene({"Scene1"}));
  const RunReport r = fresh.Run({"--seconds", "30"});
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("klonkeroo: scene 'Scene1' was not loaded: scenes/Scene1.json: objects[0]: "
                       "\"id\" must be a non-empty string"),
            std::string::npos)
      << r.Err;
}

// A value of the wrong type in a played store: just that key starts again from its first value.
TEST_F(ManagerStartup, AValueOfTheWrongTypeStartsAgainFromItsFirstValueAndTheRestIsKept) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"Level", 1}, {"Sound", 1}, {"StartPrice", 500}, {"RageUsed", 0}};
  for (const auto& [key, first] : cases) {
    SCOPED_TRACE(key);
    GameRun fresh;
    fresh.WriteScene("Scene1", json{{"objects", json::array()}});
    fresh.WriteScene("Boot", BootScene({"Scene1"}));
    // Starts from a complete store and moves each tested key off its first value: Level 7 instead
    // of 1, Sound 0 instead of 1, StartPrice 650 instead of 500, RageUsed 1 instead of 0. A key
    // that was reset by mistake would then differ from the expected map.
    std::map<std::string, int> played = FirstLaunchKeys();
    played["Level"] = 7;
    played["Money"] = 300;
    played["Sound"] = 0;
    played["StartPrice"] = 650;
    played["RageUsed"] = 1;
    fresh.Seed(played);
    // The text value is written through SQLite directly because the seed map holds only integers.
    // The connection is closed before the game opens the same store.
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open((fresh.Data().Path() / "prefs.sqlite").c_str(), &connection), SQLITE_OK);
    const std::string sql =
        std::string("UPDATE prefs SET value = 'lots' WHERE key = '") + key + "'";
    EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);

    const RunReport r = fresh.Run({"--frames", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find(std::string("(") + key + ")"), std::string::npos) << "says so: " << r.Err;
    std::map<std::string, int> expected = played;
    // Only the damaged key goes back. With Level damaged, it is expected as 1 while Money stays
    // 300 and StartPrice 650.
    expected[key] = first;
    EXPECT_EQ(SavedPrefs(r), expected);
  }
}

// The upgrade steps of earlier versions wrote their marker first; a kill after it left the step's
// keys owed.
TEST_F(ManagerStartup, AnUpgradeStepCutShortAfterItsMarkerGetsItsMissingKeys) {
  // Both markers are present but most of their keys are not. OpenHandSkin7 is stored as 1, not its
  // first value 0, so the later check can tell a kept value from a rewritten one.
  run.Seed({{"Level", 3}, {"Update072", 1}, {"OpenHandSkin7", 1}, {"Update081", 1}});
  const RunReport r = Launch();
  EXPECT_EQ(r.Pref("OpenHandSkin7"), 1) << "kept";
  for (const char* key : {"OpenHandSkin8", "OpenHandSkin9", "ChestSkin1Opened", "ChestSkin2Opened",
                          "ChestSkin3Opened", "ChestSkinCurrentNumber", "RageUsed"}) {
    EXPECT_TRUE(r.HasPref(key)) << key;
  }
  // Completing an upgrade step must not be taken for a first launch, which would have written
  // StartPrice too.
  EXPECT_FALSE(r.HasPref("StartPrice"));
}

}  // namespace
}  // namespace klonkeroo::test
