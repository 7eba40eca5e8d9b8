// The facility values the tweens drive: what scene files set on them, own materials, button
// clicks, the fill's range and a body's pushes.

#include <gmock/gmock.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/camera/CameraNoise.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/tween/TweenFixture.h"

namespace klonkeroo::test {
namespace {

using test::PrintTo;

using testing::ElementsAre;
using Facilities = TweenTest;

// Looks an object up by name and returns its component by reference, so a check stays on one line.
// The object's name is streamed into both expectations to show which lookup failed.
template <class T>
T& On(World& world, std::string_view object) {
  GameObject* found = world.Find(object);
  EXPECT_NE(found, nullptr) << object;
  T* component = found ? found->GetComponent<T>() : nullptr;
  EXPECT_NE(component, nullptr) << object;
  return *component;
}

// The expected values repeat those in the Facilities scene file, so the two must change together.
// It checks that what the file says reaches the components, including the parts that act when the
// scene wakes.
TEST_F(Facilities, SceneFilesSetEveryFieldOfEveryFacility) {
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Facilities");
  // An assertion rather than an expectation: without a loaded scene the lookups below have nothing
  // to find.
  ASSERT_TRUE(loaded.Ok) << loaded.Error;

  const Image& image = On<Image>(world, "Panel");
  EXPECT_EQ(image.Color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(image.FillAmount(), 0.25f);
  EXPECT_FALSE(image.RaycastTarget);
  EXPECT_EQ(image.Sprite.Name(), "Heart");
  const RectTransform& rect = On<RectTransform>(world, "Panel");
  EXPECT_EQ(rect.AnchoredPosition, Vector2(10, 20));
  EXPECT_EQ(rect.SizeDelta, Vector2(300, 40));
  EXPECT_FALSE(On<Button>(world, "Panel").Interactable);
  EXPECT_EQ(On<RawImage>(world, "Backdrop").Color, Color(0, 0, 1, 0.3f));
  EXPECT_EQ(On<Text>(world, "Label").GetText(), "Level 3");
  EXPECT_EQ(On<Text>(world, "Label").Color, Color(0, 1, 0, 1));

  const MeshRenderer& crate = On<MeshRenderer>(world, "Crate");
  // The size is asserted first because the next lines index both slots, which would be undefined
  // on a shorter list. The order of the materials matters too.
  ASSERT_EQ(crate.SharedMaterials().size(), 2u);
  EXPECT_EQ(crate.SharedMaterials()[0]->Name(), "Wood");
  EXPECT_EQ(crate.SharedMaterials()[1]->Name(), "Metal");
  const SphereCollider& sphere = On<SphereCollider>(world, "Crate");
  EXPECT_TRUE(sphere.IsTrigger);
  EXPECT_EQ(sphere.Radius, 2.0f);
  EXPECT_EQ(sphere.Center, Vector3(0, 1, 0));
  const Rigidbody& body = On<Rigidbody>(world, "Crate");
  EXPECT_EQ(body.Velocity, Vector3(1, 2, 3));
  EXPECT_EQ(body.AngularVelocity, Vector3(0, 3.14f, 0));
  EXPECT_TRUE(body.IsKinematic);
  EXPECT_FALSE(body.UseGravity);
  EXPECT_EQ(body.Mass, 4.0f);
  EXPECT_TRUE(On<ParticleSystem>(world, "Crate").IsPlaying());  // played on waking

  const SkinnedMeshRenderer& skin = On<SkinnedMeshRenderer>(world, "Body");
  EXPECT_EQ(skin.SharedMaterial()->Name(), "Skin");
  EXPECT_THAT(skin.BlendShapeWeights, ElementsAre(0.0f, 50.0f));
  const Animator& animator = On<Animator>(world, "Body");
  EXPECT_EQ(animator.Speed, 0.5f);
  EXPECT_EQ(animator.CurrentState(), "Idle");  // entered on waking

  EXPECT_EQ(On<SpriteRenderer>(world, "Coin").Color, Color(1, 1, 0, 1));
  EXPECT_EQ(On<SpriteRenderer>(world, "Coin").Sprite.Name(), "Coin");
  EXPECT_EQ(On<TextMesh>(world, "Coin").GetText(), "+10");
  EXPECT_EQ(On<TextMesh>(world, "Coin").Color, Color(1, 1, 1, 0.5f));

  const Camera& camera = On<Camera>(world, "Eye");
  EXPECT_EQ(camera.FieldOfView, 40.0f);
  EXPECT_EQ(camera.OrthographicSize, 3.0f);
  EXPECT_TRUE(camera.Orthographic);
  EXPECT_EQ(On<CameraNoise>(world, "Eye").AmplitudeGain, 2.0f);
  EXPECT_EQ(On<CameraNoise>(world, "Eye").FrequencyGain, 3.0f);
  const PathFollower& follower = On<PathFollower>(world, "Eye");
  EXPECT_TRUE(follower.Follow);
  EXPECT_EQ(follower.Speed, 7.0f);
  EXPECT_EQ(follower.Position, 0.5f);
}

// Follows the life of a renderer's own material. Reading SharedMaterial leaves things as they are,
// while the first GetMaterial makes a private copy, so later colour changes do not reach other
// renderers of the same material.
TEST_F(Facilities, ARendererGetsItsOwnCopyOfAMaterialOnceAndTheSharedOneStaysAsItWas) {
  MeshRenderer& glass = Make("Glass").AddComponent<MeshRenderer>();
  MeshRenderer& other = Make("Other").AddComponent<MeshRenderer>();
  const std::shared_ptr<Material> shared = Material::Named("Glass");
  shared->SetColor({0.5f, 0.5f, 1, 0.4f});
  glass.SetSharedMaterial(shared);
  other.SetSharedMaterial(shared);
  EXPECT_FALSE(glass.OwnsMaterial());

  Material* own = glass.GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->GetColor(), Color(0.5f, 0.5f, 1, 0.4f));  // a copy: it starts the same
  // Black differs from the shared colour, so the checks below can tell a change to the copy from
  // one that leaked into the shared material.
  own->SetColor(Color::Black());
  EXPECT_EQ(glass.GetMaterial(), own);  // made once
  EXPECT_EQ(shared->GetColor(), Color(0.5f, 0.5f, 1, 0.4f));
  EXPECT_EQ(other.SharedMaterial(), shared);

  // Assigning a shared material drops the private copy. The next GetMaterial starts again from the
  // shared colour, not from the black written earlier.
  glass.SetSharedMaterial(shared);
  EXPECT_FALSE(glass.OwnsMaterial());
  EXPECT_EQ(glass.GetMaterial()->GetColor(), Color(0.5f, 0.5f, 1, 0.4f));  // a fresh copy
  // With no material assigned there is nothing to copy, and GetMaterial returns null.
  EXPECT_EQ(Make("Bare").AddComponent<MeshRenderer>().GetMaterial(), nullptr);
}

TEST_F(Facilities, ACopiedRendererSharesTheOriginalsMaterialsEvenItsOwnCopy) {
  GameObject& enemy = Make("Enemy");
  SkinnedMeshRenderer& skin = enemy.AddComponent<SkinnedMeshRenderer>();
  skin.SetSharedMaterial(Material::Named("EnemyBody"));
  // GetMaterial gives the enemy its private copy, and that red copy is what its SharedMaterial
  // returns from here on. The instantiated object must point at it too, not at the named material.
  skin.GetMaterial()->SetColor({1, 0, 0, 1});
  GameObject& copy = world.Instantiate(enemy);
  SkinnedMeshRenderer* copied = copy.GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->SharedMaterial(), skin.SharedMaterial());
  EXPECT_EQ(copied->SharedMaterial()->GetColor(), Color(1, 0, 0, 1));
  // The copy did not make that material, so its own first write copies it again.
  EXPECT_FALSE(copied->OwnsMaterial());
  // Asking the copy for its material makes a second private one, so tinting one of the two enemies
  // afterwards leaves the other as it was.
  EXPECT_NE(copied->GetMaterial(), skin.GetMaterial());
}

TEST_F(Facilities, AButtonCallsItsListenersOnAClickOnlyWhileInteractable) {
  Button& button = Make("Play").AddComponent<Button>();
  std::vector<std::string> calls;
  button.AddListener([&] {
    calls.push_back("first");
    // Adding a listener while the click is being delivered must neither disturb the delivery nor
    // make the new one run in the same click.
    button.AddListener([&] { calls.push_back("added"); });
  });
  button.AddListener([&] { calls.push_back("second"); });
  button.OnPointerClick(PointerEvent{});
  EXPECT_THAT(calls, ElementsAre("first", "second"));  // an added listener waits for the next

  calls.clear();
  button.Interactable = false;
  button.OnPointerClick(PointerEvent{});
  EXPECT_THAT(calls, testing::IsEmpty());
  // Interactable goes back on before the component is disabled, so the next silent click is down
  // to the enabled flag alone. The two switches block clicks independently.
  button.Interactable = true;
  button.SetEnabled(false);
  button.OnPointerClick(PointerEvent{});
  EXPECT_THAT(calls, testing::IsEmpty());

  // Enabled again first, so that the silence of the last click can come only from the removed
  // listeners.
  button.SetEnabled(true);
  button.RemoveAllListeners();
  button.OnPointerClick(PointerEvent{});
  EXPECT_THAT(calls, testing::IsEmpty());
}

TEST_F(Facilities, AnImagesFillStaysBetweenZeroAndOne) {
  Image& bar = Make("Bar").AddComponent<Image>();
  bar.SetFillAmount(1.5f);
  EXPECT_EQ(bar.FillAmount(), 1.0f);
  bar.SetFillAmount(-0.5f);
  EXPECT_EQ(bar.FillAmount(), 0.0f);
  bar.SetFillAmount(0.4f);
  // NaN compares false with both bounds, so a plain clamp would let it through. The fill must
  // ignore it and keep the 0.4 set just before.
  bar.SetFillAmount(std::nanf(""));
  EXPECT_EQ(bar.FillAmount(), 0.4f);
}

// Parameters that were not set yet read as 0 and false instead of failing. Values set afterwards,
// and the state last played, read back unchanged.
TEST_F(Facilities, AnAnimatorRemembersItsStateAndParameters) {
  Animator& animator = Make("Enemy").AddComponent<Animator>();
  EXPECT_EQ(animator.GetInteger("Walk"), 0);
  EXPECT_FALSE(animator.GetBool("Taunt"));
  animator.SetInteger("Walk", 2);
  animator.SetBool("Taunt", true);
  animator.Play("Bat Attack");
  EXPECT_EQ(animator.GetInteger("Walk"), 2);
  EXPECT_TRUE(animator.GetBool("Taunt"));
  EXPECT_EQ(animator.CurrentState(), "Bat Attack");
}

// Gain turns a force of 10 into the expected speed: an impulse on mass 2 has gain 0.5 and adds 5,
// and a force on the same mass, acting for one 0.02 s step, has gain 0.01 and adds 0.1.
struct PushCase {
  std::string Name;
  ForceMode Mode;
  float Mass;
  bool Kinematic;
  float Gain;  // velocity change per unit of force
};

class Push : public TweenTest, public testing::WithParamInterface<PushCase> {};

// The body already moves along x and is pushed along y, so the test also shows that a push adds to
// the velocity and leaves the other axis alone.
TEST_P(Push, AForceChangesTheVelocityAsItsModeSays) {
  const PushCase& c = GetParam();
  Rigidbody& body = Make("Ball").AddComponent<Rigidbody>();
  body.Mass = c.Mass;
  body.IsKinematic = c.Kinematic;
  body.Velocity = {1, 0, 0};
  body.AddForce({0, 10, 0}, c.Mode);
  EXPECT_EQ(body.Velocity.x, 1.0f);
  EXPECT_NEAR(body.Velocity.y, 10 * c.Gain, 1e-6f);
}

// The modes differ in two ways: whether the mass divides the force and whether the physics step
// scales it. A kinematic body takes no push, and a mass of zero must give no change rather than a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, Push,
    testing::Values(PushCase{"ImpulseByMass", ForceMode::Impulse, 2, false, 0.5f},
                    PushCase{"VelocityChangeWhateverTheMass", ForceMode::VelocityChange, 2, false,
                             1},
                    PushCase{"ForceOverOnePhysicsStep", ForceMode::Force, 2, false, 0.02f / 2},
                    PushCase{"AccelerationOverOneStep", ForceMode::Acceleration, 2, false, 0.02f},
                    PushCase{"KinematicIgnoresIt", ForceMode::Impulse, 2, true, 0},
                    PushCase{"NoMassNoImpulse", ForceMode::Impulse, 0, false, 0}),
    CaseName{});

}  // namespace
}  // namespace klonkeroo::test
