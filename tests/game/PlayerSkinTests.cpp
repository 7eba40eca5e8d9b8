// The rig shows the saved bat, trail and hands only when the player owns them: a choice a damaged
// or edited store holds (past the rig's skins, negative, or never bought) falls back to skin 1,
// so there is always a bat to win the level with.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

const std::string kGrip = "Player/Play Camera/Hands Origin/Hands Pivot/Grip/";
const std::vector<std::string> kBats = {"Bat Wood", "Bat Red",  "Bat Blue", "Bat Green", "Bat Black",
                                        "Bat Pink", "Bat Gold", "Bat Neon", "Bat Lava"};

struct SkinCase {
  const char* Name;
  const char* ChoiceKey;   // "BatSkin", "TrailSkin" or "HandSkin"
  int Saved;
  std::vector<std::string> Owned;  // "Open…" keys set to 1
  int Shown;
};

TEST(PlayerSkins, TheSavedSkinIsShownOnlyWhenItIsOneOfTheRigsAndOwned) {
  const std::vector<SkinCase> cases = {
      {"owned bat", "BatSkin", 3, {"OpenBatSkin4"}, 3},
      {"owned finish bat", "BatSkin", 8, {"OpenBatSkin9"}, 8},
      {"bat never bought", "BatSkin", 3, {}, 0},
      {"bat past the rig's", "BatSkin", 9, {"OpenBatSkin10"}, 0},
      {"bat far past", "BatSkin", 2147483647, {}, 0},
      {"negative bat", "BatSkin", -1, {}, 0},
      {"owned trail", "TrailSkin", 2, {"OpenTrailSkin3"}, 2},
      {"trail past the rig's", "TrailSkin", 6, {"OpenTrailSkin7"}, 0},
      {"owned chest hands", "HandSkin", 7, {"OpenHandSkin8"}, 7},
      {"hands past the rig's", "HandSkin", 12, {}, 0},
  };
  const std::map<std::string, std::string> fieldOf = {
      {"BatSkin", "_currentBatSkin"}, {"TrailSkin", "_currentTrailSkin"}, {"HandSkin", "_currendHandSkin"}};
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    run.WriteScene("Level", LevelScene(LevelParts{}));
    std::map<std::string, int> saved = {{"OpenBatSkin1", 1}, {"OpenTrailSkin1", 1}, {"OpenHandSkin1", 1}};
    saved[c.ChoiceKey] = c.Saved;
    for (const std::string& key : c.Owned) saved[key] = 1;
    run.Seed(saved);
    const RunReport r = run.Run({"--scene", "Level", "--frames", "3"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
    EXPECT_EQ(r.Field("Player", "Player", fieldOf.at(c.ChoiceKey)), c.Shown);
    // Exactly one bat in the hands, whichever skin was asked for.
    const int bat = std::string(c.ChoiceKey) == "BatSkin" ? c.Shown : 0;
    for (std::size_t i = 0; i < kBats.size(); ++i) {
      EXPECT_EQ(r.ActiveInHierarchy(kGrip + kBats[i]), static_cast<int>(i) == bat) << kBats[i];
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
