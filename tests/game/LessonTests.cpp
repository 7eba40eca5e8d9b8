// The lessons of the first two levels: the slow-down sensor raises a lesson when the enemy it
// points at comes into range, and the level controller lowers it when that enemy dies; the
// game's HUD words them in the player's language.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

// Plays short levels headlessly up to chosen moments and compares which lesson objects are active
// in the report each run leaves. The parameterised test turns a row of checkpoints into separate
// runs, because a lesson's state is read only at the end of a run. The other test plays level two
// once per locale and reads the wording of its lesson. Its locale guard must be alive while the
// game runs, since it works by changing the environment of the test process.
struct Checkpoint {
  double Seconds;
  bool First, Second, Throwing;
};

struct Case {
  const char* Name;
  int Level;
  std::string Kind;
  std::vector<Checkpoint> Checkpoints;
};

class Lessons : public ::testing::TestWithParam<Case> {};

TEST_P(Lessons, RiseAtTheirEnemyAndGoWhenItDies) {
  const Case& c = GetParam();
  LevelParts level;
  level.Enemies = {EnemyObject("E0", c.Kind, {0, 0, 10}, 0.5),
                   EnemyObject("E1", c.Kind, {0, 0, 20}, 0.5)};
  // Enemy 0 dies at 2.0 s and enemy 1 at 5.0 s, and the checkpoints fall around these times. On
  // level one, 1.5 s expects the first lesson, 2.5 s none, 4.7 s the second and 5.5 s none again.
  level.Steps = {"0.3 start", "2.0 death 0", "5.0 death 1"};
  for (const Checkpoint& point : c.Checkpoints) {
    GameRun run;
    run.WriteScene("Lessons", LevelScene(level));
    run.WriteScene("Boot", BootScene({"Lessons"}));
    run.Seed({{"Level", c.Level}});
    const RunReport r = run.Run({"--seconds", std::to_string(point.Seconds)});
    ASSERT_EQ(r.Code, 0) << r.Err;
    ASSERT_EQ(r.Report["scene"], "Lessons");
    EXPECT_EQ(r.ActiveInHierarchy("Hud/FirstLesson"), point.First)
        << "at " << point.Seconds << " s";
    EXPECT_EQ(r.ActiveInHierarchy("Hud/SecondLesson"), point.Second)
        << "at " << point.Seconds << " s";
    EXPECT_EQ(r.ActiveInHierarchy("Hud/ThrowingEnemyLesson"), point.Throwing)
        << "at " << point.Seconds << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FirstLevels, Lessons,
    ::testing::Values(
        Case{"LevelOneMannequinsRaiseAndLowerBothLessons",
             1,
             "Mannequin",
             {{0.2, false, false, false},
              {1.5, true, false, false},
              {2.5, false, false, false},
              {4.7, false, true, false},
              {5.5, false, false, false}}},
        Case{"LevelTwoFirstEnemyRaisesTheThrowingEnemyLesson",
             2,
             "Default",
             {{1.5, false, false, true}, {2.5, false, false, false}, {5.5, false, false, false}}},
        Case{"LaterLevelsHaveNoLessons",
             3,
             "Mannequin",
             {{1.5, false, false, false}, {4.7, false, false, false}}}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.Name); });

// The desktop's locale for the length of a test.
class Locale {
 public:
  explicit Locale(const char* value) {
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // optional stays empty if the variable was unset, so the destructor can unset it again instead
    // of leaving an empty string.
    if (const char* was = std::getenv("LC_ALL")) _was = was;
    setenv("LC_ALL", value, 1);
  }
  ~Locale() {
    if (_was) {
      setenv("LC_ALL", _was->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

 private:
  std::optional<std::string> _was;
};

TEST(Lessons, TheLevelTwoLessonSpeaksThePlayersLanguage) {
  for (const auto& [locale, text] : std::vector<std::pair<const char*, std::string>>{
           {"ru_RU.UTF-8", "Сбей им остальных!"}, {"en_GB.UTF-8", "Hit him into the others!"}}) {
    // Set before the run and restored at the end of each pass, so the second locale starts from
    // the original environment.
    const Locale player(locale);
    LevelParts level;
    level.GameHud = true;
    level.Enemies = {EnemyObject("E0", "Default", {0, 0, 10}, 0.5)};
    level.Steps = {"0.3 start"};
    GameRun run;
    run.WriteScene("Lessons", LevelScene(level));
    run.WriteScene("Boot", BootScene({"Lessons"}));
    run.Seed({{"Level", 2}});
    const RunReport r = run.Run({"--seconds", "1.5"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    ASSERT_TRUE(r.ActiveInHierarchy("Hud/ThrowingEnemyLesson")) << locale << ": the lesson is up";
    EXPECT_EQ(r.Field("Hud/ThrowingEnemyLesson/ThrowingEnemyLessonText", "Text", "Text"), text)
        << locale;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
  }
}

}  // namespace
}  // namespace klonkeroo::test
