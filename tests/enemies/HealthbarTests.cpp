// The health bar standing in the world: growing in and out, the damage figure of each blow,
// the health label and the filler.

#include <gtest/gtest.h>

#include <string>

#include "enemies/EnemyHealthbar.h"
#include "platform/objects/Transform.h"
#include "platform/render/TextMesh.h"
#include "tests/enemies/EnemiesFixture.h"

namespace klonkeroo {
namespace {

using test::CaseName;
using test::PrintTo;

// Not one, so a bar that grew to unit scale instead of its own would be noticed.
const Vector3 kBarScale(0.5f, 0.5f, 0.5f);
const Vector3 kDamageHome(0, 0.3f, 0);
// The damage figure rises this far over its time.
constexpr float kRise = 0.5f;
constexpr float kRiseTime = 0.7f;

// A bar with its filler, label and damage figure as children, past its first frame. The holder is
// declared first because the other members are made under its transform.
class WorldBar : public test::EnemiesTest {
 protected:
  WorldBar()
      : holder(Make("Healthbar")),
        filler(Make("Filler", &holder.GetTransform()).GetTransform()),
        health(Make("Health", &holder.GetTransform()).AddComponent<TextMesh>()),
        damageObject(Make("Damage", &holder.GetTransform())),
        damage(damageObject.AddComponent<TextMesh>()) {
    holder.GetTransform().SetLocalScale(kBarScale);
    // An odd scale on purpose: the start-up test expects the bar to have set it to one.
    filler.SetLocalScale({0.1f, 2, 3});
    damageObject.GetTransform().SetLocalPosition(kDamageHome);
    // The scales and positions are set before the bar is added, and its references before the
    // first frame, so start-up finds the scene complete.
    bar = &holder.AddComponent<EnemyHealthbar>();
    SetField(*bar, "_healthBarFiller", &filler);
    SetField(*bar, "_healthText", &health);
    SetField(*bar, "_damageText", &damage);
    // Start-up.
    Frames(1);
  }

  Vector3 DamagePosition() const { return damageObject.GetTransform().LocalPosition(); }

  GameObject& holder;
  Transform& filler;
  TextMesh& health;
  GameObject& damageObject;
  TextMesh& damage;
  EnemyHealthbar* bar = nullptr;
};

TEST_F(WorldBar, StartsHiddenWithAFullFillerAndNoDamageFigure) {
  EXPECT_EQ(holder.GetTransform().LocalScale(), Vector3::Zero());
  EXPECT_EQ(filler.LocalScale(), Vector3::One());
  EXPECT_FALSE(damageObject.ActiveSelf());
}

// The first wait is 10 frames (0.156 s), when the bar must be part grown; 13 more make 23 frames
// (0.359 s), when it must be done. The end is compared exactly, so the last step has to land on
// the target and not merely near it.
TEST_F(WorldBar, GrowsToItsOwnScaleWhenShownAndAwayWhenHidden) {
  bar->ShowHealthbar();
  Seconds(0.15f);
  EXPECT_GT(holder.GetTransform().LocalScale().x, 0.0f);
  EXPECT_LT(holder.GetTransform().LocalScale().x, kBarScale.x);
  Seconds(0.2f);
  EXPECT_EQ(holder.GetTransform().LocalScale(), kBarScale);

  bar->HideHealthbar();
  Seconds(0.35f);
  EXPECT_EQ(holder.GetTransform().LocalScale(), Vector3::Zero());
}

struct DamageCase {
  const char* Name;
  float Damage;
  const char* Text;
};

class DamageFigures : public WorldBar, public testing::WithParamInterface<DamageCase> {};

// The text is read without running a frame, so ShowDamage has to set it during the call. The
// figure carries a minus sign, and 7.34 is cut to "-7.3".
TEST_P(DamageFigures, ShowWholeBlowsWholeAndOthersWithOneDecimal) {
  bar->ShowDamage(GetParam().Damage);
  EXPECT_EQ(damage.GetText(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Blows, DamageFigures,
                         testing::Values(DamageCase{"Whole", 3.0f, "-3"},
                                         DamageCase{"Half", 2.5f, "-2.5"},
                                         DamageCase{"TwoDigits", 12.0f, "-12"},
                                         DamageCase{"BelowOne", 0.5f, "-0.5"},
                                         DamageCase{"RoundedToOneDecimal", 7.34f, "-7.3"}),
                         CaseName{});

// The waits come to 20, 49 and 56 frames, about 0.31, 0.77 and 0.88 s. At the first the figure is
// still full size, at the second it has risen fully and shrunk to nothing but is still active, and
// by the third it is switched off.
TEST_F(WorldBar, ADamageFigureRisesShrinksAndGoes) {
  bar->ShowDamage(3);
  EXPECT_TRUE(damageObject.ActiveSelf());
  // The rise takes its first step at once.
  EXPECT_NEAR(DamagePosition().y, kDamageHome.y + kRise * kDt / kRiseTime, 1e-5f);
  EXPECT_EQ(damageObject.GetTransform().LocalScale(), Vector3::One());

  Seconds(0.3f);
  EXPECT_GT(DamagePosition().y, kDamageHome.y);
  EXPECT_EQ(damageObject.GetTransform().LocalScale(), Vector3::One());
  Seconds(0.45f);
  EXPECT_EQ(DamagePosition(), kDamageHome + Vector3(0, kRise, 0));
  EXPECT_EQ(damageObject.GetTransform().LocalScale(), Vector3::Zero());
  EXPECT_TRUE(damageObject.ActiveSelf());
  Seconds(0.1f);
  EXPECT_FALSE(damageObject.ActiveSelf());
}

// The first figure gets 32 frames before the second blow, and 32 more follow, so its age would be
// a full second. The test above has a figure gone by 0.88 s, so a leftover hiding from the first
// blow would show here.
TEST_F(WorldBar, ASecondBlowRestartsTheFigureAndTheFirstNoLongerActs) {
  bar->ShowDamage(1);
  const Vector3 firstStep = DamagePosition();
  Seconds(0.5f);
  ASSERT_GT(DamagePosition().y, firstStep.y);
  ASSERT_LT(damageObject.GetTransform().LocalScale().x, 1.0f);

  bar->ShowDamage(2);
  // The rise starts again from home and not from where the first figure had got to. Frames are of
  // one length, so both first steps are exactly equal.
  EXPECT_EQ(DamagePosition(), firstStep);
  EXPECT_EQ(damageObject.GetTransform().LocalScale(), Vector3::One());
  // Only the second figure's movement, shrink and hiding are left.
  EXPECT_EQ(Running(), 3u);

  // Past the moment the first figure would have been hidden, and before its own end.
  Seconds(0.5f);
  EXPECT_TRUE(damageObject.ActiveSelf());
  EXPECT_EQ(damage.GetText(), "-2");
  const float risen = DamagePosition().y - kDamageHome.y;
  // Half a second of the rise is 0.5 * 0.5 / 0.7, about 0.357. The tolerance is two frames' worth
  // of rise, about 0.022, which leaves room for the step taken within the call.
  EXPECT_NEAR(risen, kRise * 0.5f / kRiseTime, kRise / kRiseTime * kDt * 2.0f);
  EXPECT_LT(damageObject.GetTransform().LocalScale().x, 1.0f);
  EXPECT_GT(damageObject.GetTransform().LocalScale().x, 0.0f);

  // That makes 55 frames since the second blow, about 0.86 s: its own hiding is due by then.
  Seconds(0.35f);
  EXPECT_FALSE(damageObject.ActiveSelf());
  EXPECT_EQ(DamagePosition(), kDamageHome + Vector3(0, kRise, 0));
}

struct ValueCase {
  const char* Name;
  float Value;
  float Health;
  const char* Text;
};

class HealthValues : public WorldBar, public testing::WithParamInterface<ValueCase> {};

// The two arguments are separate: the first is the filler's share along x, the second the number
// on the label. The label is right at once, while the filler needs its time to get there.
TEST_P(HealthValues, LabelShowsTheHealthAndTheFillerTakesTheShare) {
  const ValueCase& c = GetParam();
  bar->UpdateValue(c.Value, c.Health);
  EXPECT_EQ(health.GetText(), c.Text);
  Seconds(0.35f);
  EXPECT_EQ(filler.LocalScale(), Vector3(c.Value, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Health, HealthValues,
                         testing::Values(ValueCase{"Whole", 0.5f, 50.0f, "50"},
                                         ValueCase{"Fraction", 0.25f, 2.5f, "2.5"},
                                         ValueCase{"Empty", 0.0f, 0.0f, "0"}),
                         CaseName{});

// The filler starts at one, so 7 frames towards 0.2 leave it strictly between the two, which
// proves that the second value arrives in mid-movement.
TEST_F(WorldBar, ANewValueTakesOverTheFillerFromWhereItIs) {
  bar->UpdateValue(0.2f, 20);
  Seconds(0.1f);
  const float between = filler.LocalScale().x;
  ASSERT_LT(between, 1.0f);
  ASSERT_GT(between, 0.2f);

  bar->UpdateValue(0.8f, 80);
  // The new movement replaces the old one. With both running, the old one would go on pulling the
  // filler towards 0.2.
  EXPECT_EQ(Running(), 1u);
  Seconds(0.35f);
  EXPECT_EQ(filler.LocalScale(), Vector3(0.8f, 1, 1));
  EXPECT_EQ(health.GetText(), "80");
}

}  // namespace
}  // namespace klonkeroo
