// The rig shows the saved bat, trail and hands only when the player owns them: a choice a damaged
// or edited store holds (past the rig's skins, negative, or never bought) falls back to skin 1,
// so there is always a bat to win the level with.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

const std::string kGrip = "Player/Play Camera/Hands Origin/Hands Pivot/Grip/";
const std::vector<std::string> kBats = {"Bat Wood", "Bat Aluminium", "Bat Spiked",
                                        "Bat Neon", "Bat Studded",   "Bat Slugger",
                                        "Bat Gold", "Bat Crystal",   "Bat Lava"};
const std::vector<std::string> kHands = {"Hands Skin",    "Hands Glove",  "Hands Boxing",
                                         "Hands Robot",   "Hands Zombie", "Hands Tan",
                                         "Hands Crystal", "Hands Golden", "Hands Shadow"};

struct SkinCase {
  const char* Name;
  const char* ChoiceKey;  // "BatSkin", "TrailSkin" or "HandSkin"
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
  const std::map<std::string, std::string> fieldOf = {{"BatSkin", "_currentBatSkin"},
                                                      {"TrailSkin", "_currentTrailSkin"},
                                                      {"HandSkin", "_currendHandSkin"}};
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRun run;
    run.WriteScene("Level", LevelScene(LevelParts{}));
    std::map<std::string, int> saved = {
        {"OpenBatSkin1", 1}, {"OpenTrailSkin1", 1}, {"OpenHandSkin1", 1}};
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

// What a skin looks like: the mesh and material of its own renderer and of each part under it.
std::set<std::string> Looks(const RunReport& r, const std::string& skin, bool withMaterials) {
  std::set<std::string> looks;
  for (const json& object : r.Report["objects"]) {
    const std::string path = object["path"];
    if (path != kGrip + skin && path.rfind(kGrip + skin + "/", 0) != 0) continue;
    for (const auto& [type, fields] : object["components"].items()) {
      if (!fields.contains("Mesh")) continue;
      looks.insert(fields["Mesh"].get<std::string>() +
                   (withMaterials ? " " + fields["Materials"].dump() : ""));
    }
  }
  return looks;
}

// Renderers under a hand skin (its hands, forearms, sleeves, cuffs) and whether each is on.
std::map<std::string, bool> HandParts(const RunReport& r, const std::string& skin) {
  std::map<std::string, bool> parts;
  for (const json& object : r.Report["objects"]) {
    const std::string path = object["path"];
    if (path != kGrip + skin && path.rfind(kGrip + skin + "/", 0) != 0) continue;
    for (const auto& [type, fields] : object["components"].items()) {
      if (fields.contains("Mesh")) parts[path] = fields["enabled"].get<bool>();
    }
  }
  return parts;
}

TEST(PlayerSkins, EveryBatHasItsOwnShapeAndEveryHandSkinItsOwnLook) {
  GameRun run;
  run.WriteScene("Level", LevelScene(LevelParts{}));
  const RunReport r = run.Run({"--scene", "Level", "--frames", "1"});
  ASSERT_EQ(r.Code, 0) << r.Err;
  std::set<std::set<std::string>> batShapes, handLooks;
  for (const std::string& bat : kBats) {
    const std::set<std::string> shape = Looks(r, bat, false);
    EXPECT_FALSE(shape.empty()) << bat;
    EXPECT_TRUE(batShapes.insert(shape).second) << bat << " has the shape of another bat";
  }
  for (const std::string& hands : kHands) {
    const std::set<std::string> look = Looks(r, hands, true);
    EXPECT_GE(look.size(), 3u) << hands << ": hands, forearms and sleeves";
    EXPECT_TRUE(handLooks.insert(look).second) << hands << " looks like another hand skin";
  }
  // The gloves end at the wrist in a cuff of another material.
  for (const char* glove : {"Hands Glove", "Hands Boxing", "Hands Golden"}) {
    const std::set<std::string> look = Looks(r, glove, false);
    EXPECT_TRUE(look.count("HandCuffs") + look.count("MittCuffs") == 1) << glove;
    EXPECT_EQ(look.count("HandsBare"), 0u) << glove;
  }
}

TEST(PlayerSkins, TheChosenHandSkinShowsWithItsForearmsSleevesAndCuffsAndNoOtherDoes) {
  for (const int chosen : {0, 1, 2, 7}) {
    SCOPED_TRACE(kHands[static_cast<std::size_t>(chosen)]);
    GameRun run;
    run.WriteScene("Level", LevelScene(LevelParts{}));
    run.Seed({{"OpenHandSkin1", 1},
              {"OpenHandSkin" + std::to_string(chosen + 1), 1},
              {"HandSkin", chosen}});
    const RunReport r = run.Run({"--scene", "Level", "--frames", "3"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    for (std::size_t i = 0; i < kHands.size(); ++i) {
      const std::map<std::string, bool> parts = HandParts(r, kHands[i]);
      ASSERT_FALSE(parts.empty()) << kHands[i];
      for (const auto& [path, enabled] : parts)
        EXPECT_EQ(enabled, static_cast<int>(i) == chosen) << path;
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
