// A projectile on its own, in an engine of its own: the show-only mode a level can bind.

#include <gtest/gtest.h>

#include "enemies/Bullet.h"
#include "platform/physics/SphereCollider.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

class BulletTest : public ComponentTest {};

TEST_F(BulletTest, InTestModeAProjectileIsHarmlessAndGoneThreeSecondsLater) {
  GameObject& ball = Make("Ball", nullptr, "Ball");
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.IsTrigger = true;
  auto& bullet = ball.AddComponent<Bullet>();
  Frames(1);
  bullet.TestMode();
  EXPECT_TRUE(ball.CompareTag("Untagged")) << "it no longer defeats the player";
  EXPECT_FALSE(sphere.Enabled()) << "nor touches anything";
  Frames(170);  // 2.85 s
  EXPECT_TRUE(ball.ActiveSelf());
  Frames(15);  // 3.1 s
  EXPECT_FALSE(ball.ActiveSelf());
}

}  // namespace
}  // namespace klonkeroo::test
