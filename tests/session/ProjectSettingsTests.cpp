// The project's layer pairs that never collide reach the physics world of every session, and a
// pair naming a layer the project does not have stops the game with the place named.

#include <gtest/gtest.h>

#include <string>

#include "platform/objects/World.h"
#include "platform/physics/Physics.h"
#include "platform/session/GameSession.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

// Opens a session on the given directories. On failure it returns null and the reason is in error;
// the notice is not used by these tests.
std::unique_ptr<GameSession> Open(const TempDirectory& assets, const TempDirectory& data,
                                  std::string* error) {
  SessionOptions options;
  options.Assets = assets.Path();
  options.DataDirectory = data.Path().string();
  options.EchoLog = false;
  std::string notice;
  return GameSession::Open(options, error, &notice);
}

TEST(ProjectSettings, IgnoredLayerPairsReachThePhysicsWorld) {
  TempDirectory assets, data;
  // Sensors is 9 and Bones is 8, so the first pair is written as 9, 8. The second pairs a layer
  // with itself.
  assets.Write("project.json", R"({"tags": [], "layers": {"Bones": 8, "Sensors": 9},
                                   "ignoreCollisions": [["Sensors", "Bones"], ["Sensors", "Sensors"]]})");
  std::string error;
  std::unique_ptr<GameSession> game = Open(assets, data, &error);
  ASSERT_NE(game, nullptr) << error;
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // The order within a pair must not matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
  // Being named in a pair with another layer does not make Bones ignore itself, and a pair that is
  // not listed keeps colliding.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
}

TEST(ProjectSettings, KinematicContactsAndTheKillHeightReachThePhysicsWorld) {
  TempDirectory assets, data;
  // The file has no tags and no ignoreCollisions, so a project may leave those out.
  assets.Write("project.json", R"({"layers": {"Bat": 11, "Zones": 10},
                                   "kinematicContacts": [["Bat", "Zones"]], "killHeight": -7.5})");
  std::string error;
  std::unique_ptr<GameSession> game = Open(assets, data, &error);
  ASSERT_NE(game, nullptr) << error;
  const Tags& tags = game->GetEngine().GetWorld().ProjectTags();
  // The pair stays in the order written, Bat 11 before Zones 10, although the numbers run the
  // other way.
  EXPECT_EQ(tags.KinematicContacts(), (std::vector<std::pair<int, int>>{{11, 10}}));
  EXPECT_FLOAT_EQ(tags.KillHeight(), -7.5f);
}

// Each case breaks the setting in another way: an unknown name, a pair with one name, and no list
// at all. The [0] in the messages is the pair's position in the list.
TEST(ProjectSettings, APairThatIsNotTwoKnownLayersIsRefused) {
  struct Case {
    const char* Pairs;
    const char* Message;
  };
  for (const Case c :
       {Case{R"([["Sensors", "Nowhere"]])", "ignoreCollisions[0]: unknown layer \"Nowhere\""},
        Case{R"([["Sensors"]])", "ignoreCollisions[0]: must be a pair of layer names"},
        Case{R"("Sensors")", "ignoreCollisions: must be an array"}}) {
    // New directories for each case, so no settings carry over from the one before.
    TempDirectory assets, data;
    // Pairs goes in as raw JSON, which lets a case replace the list with a plain string.
    assets.Write("project.json",
                 std::string(R"({"layers": {"Sensors": 9}, "ignoreCollisions": )") + c.Pairs + "}");
    std::string error;
    EXPECT_EQ(Open(assets, data, &error), nullptr) << c.Pairs;
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  }
}

TEST(ProjectSettings, AKillHeightOrKinematicPairThatIsWrongIsRefused) {
  struct Case {
    const char* Setting;
    const char* Message;
  };
  // 1e300 is a valid JSON number but far beyond the range of a float, so checking that the value
  // is a number is not enough.
  for (const Case c : {Case{R"("killHeight": "low")", "killHeight: must be a height in metres"},
                       Case{R"("killHeight": 1e300)", "killHeight: must be a height in metres"},
                       Case{R"("kinematicContacts": [["Sensors", "Nowhere"]])",
                            "kinematicContacts[0]: unknown layer \"Nowhere\""},
                       Case{R"("kinematicContacts": 3)", "kinematicContacts: must be an array"}}) {
    TempDirectory assets, data;
    // Here a case supplies the setting's name as well as its value, so one loop covers both
    // settings.
    assets.Write("project.json", std::string(R"({"layers": {"Sensors": 9}, )") + c.Setting + "}");
    std::string error;
    // The session must not open at all, rather than start with a default in place of the bad
    // value.
    EXPECT_EQ(Open(assets, data, &error), nullptr) << c.Setting;
    EXPECT_NE(error.find(c.Message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace klonkeroo::test
