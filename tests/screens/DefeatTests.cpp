// What happens to the player rig itself when it is defeated: the real rig and enemies in
// headless levels, with the test driver's defeat, revive, rage and blow steps. RigProbe samples
// the rig every frame: alive or not, the shown bat (its parent, tag, body and local pose) and the
// hands' pivot.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <typeindex>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "tests/game/GameRun.h"
#include "tests/game/TestDriver.h"

namespace klonkeroo::test {

// Logs "rig t=<game time> alive=<0|1> held=<0|1> tag=<0|1> kin=<0|1> grav=<0|1> bx.. by.. bz..
// (bat local position) bex.. bey.. bez.. (its local Euler angles) px.. py.. pz.. pex.. pey.. pez..
// (the hands' pivot)" every frame. held: the bat's parent is the grip; tag: it is tagged "Bat".
class RigProbe : public Component {
 public:
  void Update() override;
};

// On an enemy's deadly collider: logs "touch <frame>" when the player's body enters it.
class TouchProbe : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    if (other.GetGameObject().CompareTag("Player"))
      Debug::Log("touch " + std::to_string(Time::FrameCount()));
  }
};

namespace {

FieldValue PlayerState(const Player& player, const char* field) {
  return player.Type()->FindField(field)->Get(player, 0);
}

template <class T>
const T* PlayerRef(const Player& player, const char* field) {
  return static_cast<const T*>(std::get<Object*>(PlayerState(player, field)));
}

}  // namespace

void RigProbe::Update() {
  const Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  const auto* bat = PlayerRef<Rigidbody>(*player, "_batRb");
  const auto* pivot = PlayerRef<Transform>(*player, "_rotatePoint");
  const auto* grip = PlayerRef<Transform>(*player, "_defaultBatParent");
  if (bat == nullptr || pivot == nullptr) return;
  const Transform& b = bat->GetTransform();
  const Vector3 bp = b.LocalPosition(), be = b.LocalEulerAngles(), pp = pivot->LocalPosition(),
                pe = pivot->LocalEulerAngles();
  char line[512];
  std::snprintf(line, sizeof line,
                "rig t=%.5f alive=%d held=%d tag=%d kin=%d grav=%d bx=%.5f by=%.5f bz=%.5f "
                "bex=%.4f bey=%.4f bez=%.4f "
                "px=%.5f py=%.5f pz=%.5f pex=%.4f pey=%.4f pez=%.4f",
                Time::GameTimeExact(), std::get<bool>(PlayerState(*player, "_isAlive")) ? 1 : 0,
                grip != nullptr && b.Parent() == grip ? 1 : 0,
                bat->GetGameObject().Tag() == "Bat" ? 1 : 0, bat->IsKinematic ? 1 : 0,
                bat->UseGravity ? 1 : 0, bp.x, bp.y, bp.z, be.x, be.y, be.z, pp.x, pp.y, pp.z, pe.x,
                pe.y, pe.z);
  Debug::Log(line);
}

namespace {

class Defeat : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    TypeRegistry& registry = TypeRegistry::Global();
    if (registry.Find(std::type_index(typeid(RigProbe))) == nullptr) {
      registry.Register<RigProbe>("RigProbe");
      registry.Register<TouchProbe>("TouchProbe");
    }
  }

  static RunReport Play(LevelParts parts, double seconds) {
    parts.TrackLength = 200;
    parts.FinishAt = 250;
    json box = {{"type", "BoxCollider"}, {"fields", {{"Size", {80, 1, 400}}}}};
    parts.Extra.push_back({{"id", "Ground"},
                           {"name", "Ground"},
                           {"position", {0, -0.5, 0}},
                           {"components", json::array({box})}});
    parts.Extra.push_back({{"id", "Probe"},
                           {"name", "Probe"},
                           {"components", json::array({{{"type", "RigProbe"}}})}});
    GameRun run;
    run.WriteScene("Level", LevelScene(parts));
    RunReport r = run.Run({"--scene", "Level", "--seconds", std::to_string(seconds)});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(r.Events("error").empty()) << r.Report["events"];
    return r;
  }
};

struct RigSample {
  double T;
  bool Alive, Held, Tagged, Kinematic, Gravity;
  Vector3 Bat, BatEuler, Pivot, PivotEuler;
};

std::vector<RigSample> Samples(const RunReport& r) {
  std::vector<RigSample> s;
  auto v = [](const std::string& line, const char* x, const char* y, const char* z) {
    return Vector3{static_cast<float>(SampleValue(line, x)),
                   static_cast<float>(SampleValue(line, y)),
                   static_cast<float>(SampleValue(line, z))};
  };
  for (const std::string& line : r.LogsStartingWith("rig ")) {
    s.push_back({SampleValue(line, "t"), SampleValue(line, "alive") == 1,
                 SampleValue(line, "held") == 1, SampleValue(line, "tag") == 1,
                 SampleValue(line, "kin") == 1, SampleValue(line, "grav") == 1,
                 v(line, "bx", "by", "bz"), v(line, "bex", "bey", "bez"), v(line, "px", "py", "pz"),
                 v(line, "pex", "pey", "pez")});
  }
  return s;
}

RigSample At(const std::vector<RigSample>& samples, double t) {
  RigSample found{};
  found.T = -1;
  for (const RigSample& s : samples) {
    if (s.T <= t + 1e-6) found = s;
  }
  EXPECT_GE(found.T, 0.0) << "no sample by " << t;
  return found;
}

void ExpectNear(Vector3 a, Vector3 b, double tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

Vector3 Vec(const json& v) {
  return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

json RealEnemy(const std::string& id, double z) {
  return {{"id", id}, {"name", id}, {"prefab", "Enemy"}, {"position", {0, 0, z}}};
}

std::size_t KillLines(const RunReport& r) {
  std::size_t n = 0;
  for (const std::string& line : r.Logs())
    n += line.find(" kill player") != std::string::npos ? 1 : 0;
  return n;
}

TEST_F(Defeat, TwoAttacksInOneFrameDefeatOnce) {
  // Two deadly colliders in the same place: the ride brings both into the body in one step (it
  // rides all the way up to them, with no stand-off).
  LevelParts parts;
  parts.PlayerFields = {{"_standOffDistance", 0.0}};
  for (const char* id : {"E0", "E1"}) {
    json enemy = EnemyObject(id, "Default", {0, 0, 12}, 1.0);
    enemy["children"][1]["components"].push_back({{"type", "TouchProbe"}});
    parts.Enemies.push_back(enemy);
  }
  parts.Steps = {"5.5 start"};
  const RunReport r = Play(parts, 10);
  const std::vector<std::string> touches = r.LogsStartingWith("touch ");
  ASSERT_EQ(touches.size(), 2u);
  ASSERT_EQ(touches[0], touches[1]) << "both attacks land in the same frame";
  EXPECT_EQ(KillLines(r), 1u) << "the second attack finds the player already down";
  EXPECT_EQ(r.Field("Player", "Player", "_isAlive"), false);
  const std::vector<RigSample> s = Samples(r);
  std::size_t falls = 0;
  for (std::size_t i = 1; i < s.size(); ++i) falls += s[i - 1].Alive && !s[i].Alive ? 1 : 0;
  EXPECT_EQ(falls, 1u);
}

TEST_F(Defeat, NoDefeatWithinFiveSecondsOfTheLastReviveOrOfTheStart) {
  LevelParts parts;
  parts.Steps = {"4 defeat", "6 defeat", "7 revive", "11 defeat", "13.2 defeat"};
  const std::vector<RigSample> s = Samples(Play(parts, 14));
  struct Expect {
    double T;
    bool Alive;
  };
  // 4: five seconds since the app started have not passed; 11: four after the revive at 7.
  for (const Expect& e :
       {Expect{4.1, true}, Expect{5.95, true}, Expect{6.05, false}, Expect{7.05, true},
        Expect{11.1, true}, Expect{13.1, true}, Expect{13.3, false}}) {
    EXPECT_EQ(At(s, e.T).Alive, e.Alive) << "at " << e.T;
  }
}

TEST_F(Defeat, InRageModeAnAttackBlowsTheCurrentEnemyInstead) {
  struct Case {
    bool EnemyLeft;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    LevelParts parts;
    parts.Enemies = {RealEnemy("E0", 60)};
    parts.Steps = {"6 rage", "7 defeat"};
    // Without an enemy left: the only one is knocked down first.
    if (!c.EnemyLeft) parts.Steps.insert(parts.Steps.begin(), "5.5 blow 0");
    const RunReport r = Play(parts, 8);
    const std::string label = c.EnemyLeft ? "enemy left" : "none left";
    for (const RigSample& x : Samples(r)) ASSERT_TRUE(x.Alive) << label << " at " << x.T;
    EXPECT_EQ(r.Field("Level", "GameController", "RageMode"), true) << label;
    EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false) << label;
    // One death in all: the rage blow when it stood, the test's blow otherwise.
    EXPECT_EQ(r.Field("Level", "GameController", "CurrentEnemyNumber"), 1) << label;
    EXPECT_EQ(r.LogsStartingWith("blow 0 true").size(), c.EnemyLeft ? 0u : 1u) << label;
  }
}

TEST_F(Defeat, InRageModeAnEnemyThatReachesThePlayerOutOfTurnTakesTheBlowToo) {
  // In an arena the one that gets to the player need not be the current enemy; left standing
  // where it struck, it would never strike again and the level could not be won.
  LevelParts parts;
  parts.Enemies = {RealEnemy("E0", 60), RealEnemy("E1", 20)};
  parts.Steps = {"6 rage", "7 invoke 1 CheckIfBatIsAliveAndDefeat"};
  const RunReport r = Play(parts, 8);
  for (const RigSample& x : Samples(r)) ASSERT_TRUE(x.Alive) << "at " << x.T;
  EXPECT_EQ(r.Field("E0", "Enemy", "IsAlive"), false) << "the current enemy's rage blow";
  EXPECT_EQ(r.Field("E1", "Enemy", "IsAlive"), false) << "the one that struck";
}

TEST_F(Defeat, DefeatDropsTheBatAndReviveGivesItBackWithItsPose) {
  LevelParts parts;
  parts.Steps = {"6 defeat", "7 revive"};
  const RunReport r = Play(parts, 7.5);
  const std::vector<RigSample> s = Samples(r);
  const RigSample before = At(s, 5.9), down = At(s, 6.6), back = At(s, 7.05);
  ASSERT_TRUE(before.Held && before.Tagged && before.Kinematic);
  ExpectNear(before.Bat, Vec(r.Field("Player", "Player", "_defaultBatPos")), 1e-4, "recorded pose");

  EXPECT_FALSE(down.Alive);
  EXPECT_FALSE(down.Held) << "detached from the hands";
  EXPECT_FALSE(down.Tagged) << "it hits nothing any more";
  EXPECT_FALSE(down.Kinematic);
  EXPECT_TRUE(down.Gravity);
  ExpectNear(down.Pivot, Vector3{0, 0, 8}, 1e-4, "hands back to rest");
  ExpectNear(down.PivotEuler, Vector3{0, 0, 0}, 1e-3, "hands turned straight");

  EXPECT_TRUE(back.Alive);
  EXPECT_TRUE(back.Held);
  EXPECT_TRUE(back.Tagged);
  EXPECT_TRUE(back.Kinematic);
  EXPECT_FALSE(back.Gravity);
  ExpectNear(back.Bat, before.Bat, 1e-4, "position in the hands");
  ExpectNear(back.BatEuler, before.BatEuler, 1e-2, "rotation in the hands");
  ExpectNear(back.BatEuler, Vec(r.Field("Player", "Player", "_defaultBatRot")), 1e-2,
             "recorded rotation");
}

}  // namespace
}  // namespace klonkeroo::test
