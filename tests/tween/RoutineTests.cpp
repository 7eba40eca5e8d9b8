// What particular routines do beyond the common step: their start values, loop conditions,
// end writes and the components they reach.

#include <gmock/gmock.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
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
#include "tween/LerpFunctions.h"

namespace klonkeroo::test {
namespace {

using L = LerpFunctions;
using Routines = TweenTest;

// The tolerance is wider than the one for colours, as positions here come through rotations and
// many repeated steps.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The first argument chooses between the two overloads, so the expected value can be written as a
// bare list in braces.
void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(Routines, AlphaToZeroLeavesAnImageAlreadyAtZeroAloneAndEndsAtOnce) {
  Image& image = Make("Image").AddComponent<Image>();
  image.Color = {0.2f, 0.4f, 0.6f, 0.0f};
  // The routine finds nothing to fade and finishes inside the start call, which is why the
  // returned handle is already empty although a full second was asked for.
  const RoutineHandle handle = Start(L::alphaToZero(image, 1.0f));
  EXPECT_FALSE(handle);
  EXPECT_EQ(image.Color, Color(0.2f, 0.4f, 0.6f, 0.0f));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, AlphaRoutinesKeepATintChangedMeanwhile) {
  Image& image = Make("Image").AddComponent<Image>();
  image.Color = {1, 1, 1, 0.8f};
  Start(L::alphaToZero(image, 0.25f));  // 16 steps of 0.05
  // The start call wrote step 1 and these frames bring it to step 4. The next frame makes step 5,
  // so the expected alpha is 0.8 - 5 * 0.05 = 0.55.
  Frames(3);
  image.Color.r = 0.0f;  // someone else tints it red-less
  Frames(1);
  // Red stays 0 because the routine changes the alpha of the current colour. Writing back a colour
  // remembered from the start would undo the tint.
  ExpectNear(image.Color, {0, 1, 1, 0.8f - 0.05f * 5});
  Frames(20);
  ExpectNear(image.Color, {0, 1, 1, 0});
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, SmoothMovementUpdatedEndsOnAMovingTarget) {
  Transform& moved = Make("Moved").GetTransform();
  Transform& target = Make("Target").GetTransform();
  target.SetPosition({4, 0, 0});
  Start(L::SmoothMovementUpdated(moved, target, 0.25f));  // 16 steps
  for (int k = 0; k < 15; ++k) {
    // The target moves before the frame runs, so the step in that frame sees its newest place.
    // After 15 moves of 0.5 it stands at y = 7.5, which is also where step 16 must land.
    target.SetPosition(target.Position() + Vector3{0, 0.5f, 0});
    Frames(1);
  }
  // Exact equality shows that the end is read from the target as it is now, not from where it
  // stood when the routine started.
  EXPECT_EQ(moved.Position(), target.Position());
  EXPECT_EQ(target.Position(), Vector3(4, 7.5f, 0));
  Frames(1);
  EXPECT_EQ(Running(), 0u);
}

// Both bars begin at 0.9, outside the range from 0.2 to 0.6, so a routine that started from the
// current fill would show at once.
TEST_F(Routines, SmoothFillerAmountStartsFromItsOwnFromAndTheDelayedOneLeavesTheFillUntilThen) {
  Image& bar = Make("Bar").AddComponent<Image>();
  Image& delayed = Make("Delayed").AddComponent<Image>();
  bar.SetFillAmount(0.9f);
  delayed.SetFillAmount(0.9f);
  Start(L::SmoothFillerAmount(bar, 0.2f, 0.6f, 0.5f));
  Start(L::SmoothFillerAmountWithDelay(delayed, 0.2f, 0.6f, 0.5f, 0.25f));
  // One step of 32 gives 0.2 + 0.4 / 32 = 0.2125, so this fill is linear in time. The double
  // smooth step would hardly have left 0.2 yet.
  EXPECT_NEAR(bar.FillAmount(), 0.2f + 0.4f / 32, 1e-6f);
  // The delay lasts 16 frames. After 15 the delayed bar must still show its old fill, and in the
  // next frame it jumps to the first value of its own range.
  Frames(15);
  EXPECT_EQ(delayed.FillAmount(), 0.9f);
  Frames(1);
  EXPECT_NEAR(delayed.FillAmount(), 0.2f + 0.4f / 32, 1e-6f);
  Frames(40);
  EXPECT_EQ(bar.FillAmount(), 0.6f);
  EXPECT_EQ(delayed.FillAmount(), 0.6f);
}

// A null target is a quiet end, not a failure: the start call returns an empty handle, nothing is
// left running and no error is logged.
TEST_F(Routines, AMissingTargetEndsARoutineAtOnceWithoutAnError) {
  EXPECT_FALSE(Start(L::SmoothFillerAmount(nullptr, 0.0f, 1.0f, 1.0f)));
  EXPECT_FALSE(Start(L::LocalScale(nullptr, Vector3::One(), 1.0f)));
  EXPECT_EQ(Running(), 0u);
  EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(Routines, AlphaToFloatSpriteOnlyEverRaisesTheAlpha) {
  SpriteRenderer& sprite = Make("Sprite").AddComponent<SpriteRenderer>();
  sprite.Color.a = 0.7f;
  // The alpha of 0.7 is already above the 0.3 asked for, so the routine ends inside the start call
  // rather than fading down.
  EXPECT_FALSE(Start(L::alphaToFloatSprite(sprite, 0.3f, 1.0f)));
  EXPECT_EQ(sprite.Color.a, 0.7f);
}

// The shared material may be in use by other renderers, so the tint has to go to a private copy.
// The emission colour gets the same values, so the glow follows the tint.
TEST_F(Routines, ChangeMaterialColorTintsAnOwnCopyAndItsGlowLeavingTheSharedMaterial) {
  GameObject& body = Make("Body");
  SkinnedMeshRenderer& skin = body.AddComponent<SkinnedMeshRenderer>();
  const std::shared_ptr<Material> shared = Material::Named("EnemySkin");
  skin.SetSharedMaterial(shared);
  const Color red{1, 0, 0, 1};
  Start(L::ChangeMaterialColor(body, red, 0.25f));
  Frames(7);  // 8 of 16 steps: half way
  ASSERT_TRUE(skin.OwnsMaterial());
  // From white to red red stays 1, while green and blue fall linearly to 0.5 at step 8 of 16.
  ExpectNear(skin.GetMaterial()->GetColor(), {1, 0.5f, 0.5f, 1});
  ExpectNear(skin.GetMaterial()->GetColor("_EmissionColor"), {1, 0.5f, 0.5f, 1});
  Frames(10);
  EXPECT_EQ(skin.GetMaterial()->GetColor(), red);
  EXPECT_EQ(skin.GetMaterial()->GetColor("_EmissionColor"), red);
  EXPECT_EQ(shared->GetColor(), Color::White());
  // The glow colour was added to the private copy alone. Finding it here would mean that the
  // routine had written to the shared material.
  EXPECT_FALSE(shared->HasColor("_EmissionColor"));
}

TEST_F(Routines, SmoothCameraShakeRisesOverHalfTheTimeFallsOverTheOtherHalfAndEndsAtZero) {
  CameraNoise& noise = Make("Camera").AddComponent<CameraNoise>();
  Start(L::SmoothCameraShake(noise, 2.0f, 1.0f));  // each half 32 steps
  float peak = 0.0f;
  int peakFrame = 0;
  // The shake takes 64 steps in all, so 80 frames also cover its end. The strict comparison
  // records the first frame that shows the peak.
  for (int frame = 1; frame <= 80; ++frame) {
    Frames(1);
    if (noise.AmplitudeGain > peak) {
      peak = noise.AmplitudeGain;
      peakFrame = frame;
    }
  }
  // The rise has to end exactly on the requested 2, not one step below it, before the fall begins.
  EXPECT_EQ(peak, 2.0f);
  // The start call may already count as a step, which shifts the peak by a frame; the tolerance of
  // 1 allows for it.
  EXPECT_NEAR(peakFrame, 32, 1);
  EXPECT_EQ(noise.AmplitudeGain, 0.0f);
  EXPECT_EQ(Running(), 0u);
}

// Compares forward vectors, not Euler angles, because once the pitch goes past the vertical one
// orientation can be written as different sets of angles. The starting yaw of 30 shows that the
// turn is about the wheel's own x axis.
TEST_F(Routines, RotateMakesOneFullTurnAboutXThroughUpsideDown) {
  Transform& wheel = Make("Wheel").GetTransform();
  wheel.SetEulerAngles({0, 30, 0});
  const Vector3 forward = wheel.Forward();
  Start(L::Rotate(wheel, 0.5f));  // 32 steps
  Frames(15);                     // 16 steps: half a turn
  ExpectNear(wheel.Forward(), forward * -1.0f);
  Frames(8);  // 24 steps: three quarters, past the vertical the other way
  // At 270 degrees about x the wheel faces straight up. A turn that stalled or swung back at the
  // vertical would not get there.
  ExpectNear(wheel.Forward(), {0, 1, 0});
  Frames(20);
  ExpectNear(wheel.Forward(), forward);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RotateAroundObjectOrbitsHalfATurnPlusTheStepThatEndsIt) {
  Transform& camera = Make("Camera").GetTransform();
  Transform& centre = Make("Centre").GetTransform();
  centre.SetPosition({1, 0, 1});
  // The camera starts 5 to the right of the centre and 2 above it. The orbit must keep that radius
  // and that height.
  camera.SetPosition({6, 2, 1});
  Start(L::RotateAroundObject(camera, centre, 0.25f));  // 16 steps reach ratio 1, one more
  Frames(30);
  // 17 steps of 180/16 degrees about the vertical; a positive turn takes right to back.
  const float turned = 17 * 180.0f / 16 * 3.14159265f / 180;
  // 17 steps of 11.25 degrees are 191.25 degrees, which puts the camera near x = -3.90 and z =
  // 1.98. Stopping at half a turn would give x = -4 and z = 1.
  ExpectNear(camera.Position(), {1 + 5 * std::cos(turned), 2, 1 - 5 * std::sin(turned)});
  // The camera turns by the same angle as it travels, so it keeps the same side towards the
  // centre.
  EXPECT_NEAR(camera.EulerAngles().y, 191.25f, 1e-3f);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, RotateByTimeWithAccuracyZeroStillEndsThroughItsLimit) {
  Transform& turned = Make("Turned").GetTransform();
  // −90 reads back as 270, so the angles never come within the accuracy.
  Start(L::rotateByTime(turned, {0, -90, 0}, 0.25f, 0.0f));
  // The 16 steps of the duration and one frame to stop. The routine must not run on although its
  // closeness check is never met.
  Frames(17);
  EXPECT_EQ(Running(), 0u);
  // Compared with 270 because that is how an angle of -90 reads back.
  EXPECT_NEAR(turned.EulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(Routines, SmoothMoveByTimeWritesItsStartFirstAndStopsShortOfTheEnd) {
  Transform& moved = Make("Moved").GetTransform();
  moved.SetLocalPosition({1, 0, 0});
  Start(L::smoothMoveByTime(moved, {5, 0, 0}, 0.25f));
  // Unlike the shared step, this routine writes before it advances: the start call leaves the
  // position at its start, and the first move of 1/16 comes a frame later.
  EXPECT_EQ(moved.LocalPosition(), Vector3(1, 0, 0));
  Frames(1);
  ExpectNear(moved.LocalPosition(), {1 + 4.0f / 16, 0, 0});
  Frames(20);
  // Writing first also means that the last value is step 15 of 16: 1 + 4 * 15 / 16 = 4.75, not the
  // 5 that was asked for. The test pins this, so code that needs the exact end must set it itself.
  ExpectNear(moved.LocalPosition(), {1 + 4.0f * 15 / 16, 0, 0});
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, HideDetailWithDelayTakesTheObjectOutOfPhysicsAndLiftsIt) {
  GameObject& detail = Make("Detail");
  SphereCollider& collider = detail.AddComponent<SphereCollider>();
  Rigidbody& body = detail.AddComponent<Rigidbody>();
  detail.GetTransform().SetPosition({2, 1, 0});
  Start(L::HideDetailWithDelay(detail, 3.0f, 0.25f, 0.5f));
  // The delay of 0.5 s is 32 frames, so after 31 the collider and the body must still take part in
  // physics.
  Frames(31);
  EXPECT_TRUE(collider.Enabled());
  EXPECT_FALSE(body.IsKinematic);
  Frames(1);
  EXPECT_FALSE(collider.Enabled());
  EXPECT_TRUE(body.IsKinematic);
  // The first step of the lift falls in the same frame as the switch out of physics: 3 / 16 above
  // the start, so y = 1.1875.
  ExpectNear(detail.GetTransform().Position(), {2, 1 + 3.0f / 16, 0});
  Frames(20);
  EXPECT_EQ(detail.GetTransform().Position(), Vector3(2, 4, 0));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, SmoothDisableRigidbodyDampsBothVelocitiesForAHundredFrames) {
  Rigidbody& body = Make("Body").AddComponent<Rigidbody>();
  body.Velocity = {10, 0, -20};
  body.AngularVelocity = {0, 6, 0};
  Start(L::SmoothDisableRigidbody(body));
  Frames(120);
  // Each of the hundred frames keeps 95 percent, which leaves about 0.6 percent: 10 becomes
  // roughly 0.059. The velocities fade but are not set to zero at the end.
  const double kept = std::pow(0.95, 100);
  // The routine had 120 frames to run. Had it damped in the last 20 as well, about 0.2 percent
  // would be left and these checks would fail.
  ExpectNear(body.Velocity, {static_cast<float>(10 * kept), 0, static_cast<float>(-20 * kept)});
  EXPECT_NEAR(body.AngularVelocity.y, 6 * kept, 1e-4);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, LocalScaleContinueFromGoesOnFromTheFractionDone) {
  Transform& scaled = Make("Scaled").GetTransform();
  Start(L::LocalScaleContinueFrom(scaled, Vector3::Zero(), {2, 2, 2}, 0.5f, 0.5f));
  // Starts at half of the way plus one step of 1/32, so the scale is 2 * 0.53125 = 1.0625. The
  // duration is that of the whole way, and the remaining half takes 16 steps.
  ExpectNear(scaled.LocalScale(), Vector3::One() * (2 * (0.5f + 1.0f / 32)));
  Frames(15);
  EXPECT_EQ(scaled.LocalScale(), Vector3(2, 2, 2));
  Frames(1);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(Routines, ChangeBlendshapeWritesItsFromAfterTheDelayThenGoesToItsEnd) {
  SkinnedMeshRenderer& mesh = Make("Barrel").AddComponent<SkinnedMeshRenderer>();
  // A weight of 80 lies between the two ends, so it shows both that the delay leaves the mesh
  // alone and that the tween then starts from its own 0 and not from here.
  mesh.SetBlendShapeWeight(0, 80.0f);
  Start(L::ChangeBlendshape(mesh, 0.0f, 100.0f, 0.25f, 0.25f));
  Frames(15);
  EXPECT_EQ(mesh.GetBlendShapeWeight(0), 80.0f);
  Frames(1);
  // The first step follows in the frame in which the delay ends, so the weight drops from 80 to
  // 100 / 16 = 6.25.
  EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 100.0f / 16, 1e-4f);
  Frames(20);
  EXPECT_EQ(mesh.GetBlendShapeWeight(0), 100.0f);
}

// Every other tween, started together: each lands on its end value and all of them stop.
TEST_F(Routines, EveryValueTweenLandsOnItsEndAndStops) {
  GameObject& thing = Make("Thing");
  Transform& t = thing.GetTransform();
  Transform& a = Make("A").GetTransform();
  Transform& b = Make("B").GetTransform();
  Transform& c = Make("C").GetTransform();
  Transform& d = Make("D").GetTransform();
  Transform& e = Make("E").GetTransform();
  Transform& f = Make("F").GetTransform();
  Transform& g = Make("G").GetTransform();
  Camera& camera = Make("Camera").AddComponent<Camera>();
  Camera& ortho = Make("Ortho").AddComponent<Camera>();
  AudioSource& source = Make("Source").AddComponent<AudioSource>();
  PathFollower& follower = Make("Follower").AddComponent<PathFollower>();
  Animator& animator = thing.AddComponent<Animator>();
  RectTransform& rect = Make("Rect").AddComponent<RectTransform>();
  Image& image = Make("Image").AddComponent<Image>();
  Image& fill = Make("Fill").AddComponent<Image>();
  Image& fade = Make("Fade").AddComponent<Image>();
  RawImage& raw = Make("Raw").AddComponent<RawImage>();
  RawImage& rawUp = Make("RawUp").AddComponent<RawImage>();
  SpriteRenderer& sprite = Make("Sprite").AddComponent<SpriteRenderer>();
  SpriteRenderer& spriteUp = Make("SpriteUp").AddComponent<SpriteRenderer>();
  SpriteRenderer& spriteTo = Make("SpriteTo").AddComponent<SpriteRenderer>();
  Text& text = Make("Text").AddComponent<Text>();
  Text& textUp = Make("TextUp").AddComponent<Text>();
  TextMesh& mesh = Make("Mesh").AddComponent<TextMesh>();
  GameObject& crate = Make("Crate");
  MeshRenderer& crateRenderer = crate.AddComponent<MeshRenderer>();
  // The colour tween needs a material to copy; a renderer without one has none to give.
  crateRenderer.SetSharedMaterial(Material::Named("Crate"));
  // The tweens that raise an alpha need to start below their end. With the alpha already there
  // they would have nothing to do, and the checks at the end would prove nothing.
  rawUp.Color.a = 0.0f;
  spriteUp.Color.a = 0.0f;
  spriteTo.Color.a = 0.0f;
  textUp.Color.a = 0.0f;
  fill.SetFillAmount(0.0f);
  follower.Speed = 2.0f;

  // The tweens run side by side, so each has a value of its own to write. Those sharing an object
  // touch different components, such as the transform and the animator of Thing.
  Start(L::SmoothMovement(t, {1, 2, 3}, 0.3f));
  Start(L::Throw(a, {-1, 0, 0}, 0.3f));
  Start(L::LinearMovementWithDelay(b, {0, -1, 0}, 0.3f, 0.1f));
  Start(L::LocalLinearMovement(c, {0, 0, 2}, 0.3f, 0.5f));
  Start(L::lerpByTimeNotLocal(d, {3, 0, 0}, 0.3f, 0.0f));
  Start(L::smoothMove(e, {0, 3, 0}, 0.5f, 0.01f));
  Start(L::scaleByTime(f, {3, 3, 3}, 0.3f, 0.0f));
  Start(L::ScaleFromToByTime(g, {0, 0, 0}, {2, 2, 2}, 0.3f));
  Start(L::SmoothCameraFOWDelay(camera, 30.0f, 0.3f, 0.1f));
  Start(L::SmoothCameraOrthoSize(ortho, 8.0f, 0.3f));
  Start(L::smoothAudioFloat(source, 0.2f, 0.3f));
  Start(L::ChangeFollowerSpeed(follower, 6.0f, 0.3f, 0.1f));
  Start(L::SmoothAnimatorSpeed(thing, 0.0f, 0.3f));
  Start(L::smoothChangeSizeDelta(rect, 400.0f, 0.3f, 0.5f));
  Start(L::ColorToColor(image, {1, 0, 0, 1}, {0, 0, 1, 0.5f}, 0.3f, 0.1f));
  Start(L::SmoothFillAmount(fill, 0.75f, 0.3f));
  Start(L::fromAlphaToAlpha(fade, 0.0f, 0.4f, 0.3f, 0.1f));
  // Despite its name this one ends at the alpha given as its last argument, here 0.25, which the
  // check below expects exactly.
  Start(L::alphaToZeroRaw(raw, 0.3f, 0.25f));
  Start(L::alphaToOneRaw(rawUp, 0.3f));
  Start(L::alphaToZeroSprite(sprite, 0.3f));
  Start(L::alphaToOneSprite(spriteUp, 0.3f));
  Start(L::alphaToFloatSprite(spriteTo, 0.6f, 0.3f));
  Start(L::alphaToZeroTextDelay(text, 0.3f, 0.1f));
  Start(L::alphaToOneText(textUp, 0.3f));
  Start(L::AlphaToZeroTextMesh(mesh, 0.3f));
  Start(L::ChangeMaterialMeshColor(crate, {0, 1, 0, 1}, 0.3f));
  // 128 frames are two seconds. The longest timed tweens here take 0.8 s with their delay, so the
  // rest is room for smoothMove, which closes in on its target without a fixed end.
  Frames(128);

  ExpectNear(t.Position(), {1, 2, 3});
  ExpectNear(a.Position(), {-1, 0, 0});
  ExpectNear(b.Position(), {0, -1, 0});
  ExpectNear(c.LocalPosition(), {0, 0, 2});
  ExpectNear(d.Position(), {3, 0, 0});
  // smoothMove is checked to 0.01, the same figure it was started with, since it may stop that
  // close to its target.
  ExpectNear(e.LocalPosition(), {0, 3, 0}, 0.01f);
  ExpectNear(f.LocalScale(), {3, 3, 3});
  ExpectNear(g.LocalScale(), {2, 2, 2});
  EXPECT_NEAR(camera.FieldOfView, 30.0f, 0.01f);
  EXPECT_NEAR(ortho.OrthographicSize, 8.0f, 0.01f);
  EXPECT_NEAR(source.Volume, 0.2f, 0.01f);
  EXPECT_EQ(follower.Speed, 6.0f);
  EXPECT_EQ(animator.Speed, 0.0f);
  EXPECT_NEAR(rect.SizeDelta.x, 400.0f, 0.5f);
  // The width is what the tween changes; the height must keep the 100 it had before.
  EXPECT_EQ(rect.SizeDelta.y, 100.0f);
  ExpectNear(image.Color, {0, 0, 1, 0.5f});
  EXPECT_NEAR(fill.FillAmount(), 0.75f, 0.001f);
  EXPECT_NEAR(fade.Color.a, 0.4f, 0.01f);
  EXPECT_EQ(raw.Color.a, 0.25f);
  EXPECT_EQ(rawUp.Color.a, 1.0f);
  EXPECT_EQ(sprite.Color.a, 0.0f);
  EXPECT_EQ(spriteUp.Color.a, 1.0f);
  EXPECT_EQ(spriteTo.Color.a, 0.6f);
  EXPECT_EQ(text.Color.a, 0.0f);
  EXPECT_EQ(textUp.Color.a, 1.0f);
  EXPECT_EQ(mesh.Color.a, 0.0f);
  // The tint has to be read from the renderer's private copy, as the shared Crate material is not
  // the one that changes.
  EXPECT_EQ(crateRenderer.GetMaterial()->GetColor(), Color(0, 1, 0, 1));
  // A routine can reach its value and still keep looping, so the count is checked apart from the
  // values.
  EXPECT_EQ(Running(), 0u);
}

// The one-shots start in the same frame with the same delay, so two looks, at frame 15 and at
// frame 16, show for the whole group that nothing happens early or late.
TEST_F(Routines, EveryOneShotActsAfterItsDelayAndNotBefore) {
  GameObject& hidden = Make("Hidden");
  hidden.SetActive(false);
  GameObject& enemy = Make("Enemy");
  Animator& animator = enemy.AddComponent<Animator>();
  GameObject& hands = Make("Hands");
  Animator& handsAnimator = hands.AddComponent<Animator>();
  Image& blocker = Make("Blocker").AddComponent<Image>();
  SphereCollider& collider = Make("Bat").AddComponent<SphereCollider>();
  GameObject& fx = Make("Fx");
  ParticleSystem& sparks = fx.AddComponent<ParticleSystem>();
  GameObject& crate = Make("Crate");
  MeshRenderer& crateRenderer = crate.AddComponent<MeshRenderer>();
  GameObject& coin = Make("Coin");
  SpriteRenderer& coinSprite = coin.AddComponent<SpriteRenderer>();
  GameObject& build = Make("Build");
  Button& button = build.AddComponent<Button>();
  Image& buildImage = build.AddComponent<Image>();
  // Disabled, partly filled and grey, so that each of the three things the building routine resets
  // starts out different from its final state.
  button.SetEnabled(false);
  buildImage.SetFillAmount(0.3f);
  buildImage.Color = {0.5f, 0.5f, 0.5f, 0.5f};
  const std::shared_ptr<Material> broken = Material::Named("BrokenCrate");

  const float delay = 0.25f;  // 16 frames
  Start(L::Activate(hidden, delay));
  Start(L::PlayAnimatorWithDelay(animator, delay, "Taunt"));
  // The routines that take a flag get false here, because the animator, raycast target and
  // collider start switched on and would show no change otherwise.
  Start(L::WorkingAnimator(hands, delay, false));
  Start(L::ChangeRaycastImage(blocker, false, delay));
  Start(L::ActivateCollider(collider, delay, false));
  Start(L::PlayParticleDelay(fx, delay));
  Start(L::ChangeMaterialDelay(crate, broken, delay));
  Start(L::ChangeSpriteDelay(coin, Sprite("CoinSpent"), delay));
  Start(L::ActivateBuildingButton(build, delay));
  // One frame short of the delay. The checks that follow record the state before the change,
  // without which the later ones could pass by default.
  Frames(15);
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_EQ(animator.CurrentState(), "");
  EXPECT_TRUE(handsAnimator.Enabled());
  EXPECT_TRUE(blocker.RaycastTarget);
  EXPECT_TRUE(collider.Enabled());
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_EQ(crateRenderer.SharedMaterial(), nullptr);
  EXPECT_FALSE(coinSprite.Sprite);
  EXPECT_FALSE(button.Enabled());
  Frames(1);
  EXPECT_TRUE(hidden.ActiveSelf());
  EXPECT_EQ(animator.CurrentState(), "Taunt");
  EXPECT_FALSE(handsAnimator.Enabled());
  EXPECT_FALSE(blocker.RaycastTarget);
  EXPECT_FALSE(collider.Enabled());
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_EQ(crateRenderer.SharedMaterial(), broken);
  EXPECT_EQ(coinSprite.Sprite, Sprite("CoinSpent"));
  EXPECT_TRUE(button.Enabled());
  // Activating a building button does more than enable it: the image is filled completely and its
  // tint goes back to white.
  EXPECT_EQ(buildImage.FillAmount(), 1.0f);
  EXPECT_EQ(buildImage.Color, Color::White());
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace klonkeroo::test
