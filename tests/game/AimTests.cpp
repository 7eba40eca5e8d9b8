// The bat's aim: limits of yaw and pitch, the hand position each aim gives, the smoothing of
// the chase and the direction operations once the hands have arrived. The arithmetic runs on
// a rig in an engine of its own; the chase runs through a headless ride.

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "player/Player.h"
#include "tests/game/ComponentFixture.h"
#include "tests/game/GameRun.h"

namespace klonkeroo::test {
namespace {

class Aim : public ComponentTest {
 protected:
  Aim() {
    controller = &Make("Level").AddComponent<GameController>();
    controller->HandBorderAngleY = 40;
    controller->HandBorderAngleX = 30;
    player = &Make("Player").AddComponent<Player>();
    Frames(1);
  }

  // Aims with the rest aim at 0: the target yaw is delta.x, the target pitch -delta.y.
  void AimAt(float yaw, float pitch) {
    player->StartControl(Vector3{0, 0, 0});
    player->MoveControl(Vector3{yaw, -pitch, 0}, Vector3{});
  }

  GameController* controller = nullptr;
  Player* player = nullptr;
};

TEST_F(Aim, YawAndPitchStayWithinTheirLimits) {
  struct Case {
    float Yaw, Pitch, ClampedYaw, ClampedPitch;
  };
  for (const Case c : {Case{55, 0, 40, 0}, Case{-55, 0, -40, 0}, Case{300, 0, -40, 0},
                       Case{330, 0, 330, 0}, Case{20, 45, 20, 30}, Case{0, -45, 0, -30},
                       Case{0, 340, 0, 340}, Case{0, 300, 0, -30}, Case{400, 0, 40, 0}}) {
    AimAt(c.Yaw, c.Pitch);
    const Vector3 aim = GetVector(*player, "_targetRotateHandsEuler");
    EXPECT_FLOAT_EQ(aim.y, c.ClampedYaw) << "yaw " << c.Yaw;
    EXPECT_FLOAT_EQ(aim.x, c.ClampedPitch) << "pitch " << c.Pitch;
    EXPECT_FLOAT_EQ(aim.z, 0.0f);
  }
}

TEST_F(Aim, EachAimPlacesTheHands) {
  controller->HandBorderAngleX = 40;  // room for the -35 pitch below
  struct Case {
    float Yaw, Pitch;
    Vector3 Position;
  };
  for (const Case c :
       {Case{10, 0, {0.094f, 0, 8}}, Case{-10, -35, {-0.18941f, 1.69995f, 9.001f}},
        Case{0, 350, {0, 0, 7.714f}}, Case{0, -10, {0, 0.4857f, 8.286f}},
        Case{330, 0, {0.282f, 0, 8}}, Case{40, 30, {0.376f * (30 * 2.03f / 70 + 1), 0, 7.142f}},
        Case{0, 60, {0, 0, 6.856f}}}) {
    AimAt(c.Yaw, c.Pitch);
    const Vector3 at = GetVector(*player, "_targetMoveHandsPos");
    EXPECT_NEAR(at.x, c.Position.x, 1e-4) << c.Yaw << "/" << c.Pitch;
    EXPECT_NEAR(at.y, c.Position.y, 1e-4) << c.Yaw << "/" << c.Pitch;
    EXPECT_NEAR(at.z, c.Position.z, 1e-4) << c.Yaw << "/" << c.Pitch;
  }
}

TEST_F(Aim, APressTurnsTheStartAimFromTheRestAim) {
  player->StartControl(Vector3{12, 5, 0});
  EXPECT_EQ(GetVector(*player, "_startRotateHandsEuler"), (Vector3{-5, 12, 0}));
  EXPECT_EQ(GetVector(*player, "_targetRotateHandsEuler"), (Vector3{0, 0, 0}))
      << "the press alone sets no target";
  EXPECT_FLOAT_EQ(std::get<float>(Get(*player, "_startSwipeKoef")), 3.0f);
}

TEST(Chase, HalfTheAngleAFrameAtTheStartOfAHoldThenASixthAndNoDirectionAtRest) {
  LevelParts level;
  level.TrackLength = 200;
  level.SampleEvery = 1;
  GameRun run;
  run.WriteScene("Chase", LevelScene(level));
  // A press 20 units right of the aiming centre, held still.
  const json script =
      json::array({{{"t", 0.5}, {"pointer", "down"}, {"x", 540 + 20 * 6.48}, {"y", 680}}});
  const RunReport r = run.Run({"--scene", "Chase", "--seconds", "4.5"}, script);
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::vector<std::string> samples = r.LogsStartingWith("sample ");
  ASSERT_GT(samples.size(), 200u);
  // The first frames of the hold: each covers half of what remains of the horizontal move.
  const double h1 = SampleValue(samples[1], "h");
  const double h2 = SampleValue(samples[2], "h");
  ASSERT_GT(h1, 0.0);
  EXPECT_NEAR(h2 / h1, 0.5, 0.02);
  const std::string& last = samples.back();
  EXPECT_NEAR(SampleValue(last, "h"), 0.0, 1e-5) << last;
  EXPECT_NEAR(SampleValue(last, "v"), 0.0, 1e-5) << last;
  EXPECT_NEAR(r.Field("Player", "Player", "_startSwipeKoef").get<double>(), 1.0, 1.0 / 60 + 1e-6);
  const json pivot = r.Object("Player/Play Camera/Hands Origin/Hands Pivot")->at("euler");
  EXPECT_NEAR(pivot[1].get<double>(), 20.0, 1e-3) << "the hands turned to the aim";
}

}  // namespace
}  // namespace klonkeroo::test
