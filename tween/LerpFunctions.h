#pragma once
// The game's tween library. Each operation builds a routine that changes one property of one
// scene element over time, or performs one action after a delay; nothing happens until the
// caller starts it on a host, which then steps it once a frame:
//
//   _slowMotion = StartRoutine(LerpFunctions::SlowMotion(1.5f));
//   StartRoutine(LerpFunctions::LocalSmoothMovement(panel->GetTransform(), home, 0.4f));
//
// What every routine shares:
// - Times, delays and the frame delta are scaled game time, so slow motion slows them all.
// - A routine without a delay takes its first step inside the start call, already advanced by
//   the frame's delta; one with a delay only starts waiting there, and reads its start value
//   when the wait is over (so it starts from wherever its target is by then).
// - Each step advances the fraction done by Δt / time and writes the shaped value: linear,
//   double smooth step (a smooth step applied twice) or angle-wise (each Euler angle the short
//   way round). The step that reaches the end writes the end value exactly; the routine ends at
//   its next step. A time of 0 (or less) reaches the end at the first step.
// - A target that is destroyed or missing ends the routine at its next step without touching
//   anything; deactivating or destroying the host ends it too (the scheduler does that).
// - Elements are held as Ref, so a routine never reaches a destroyed object.
//
// Parameter orders differ between operations on purpose: they are the ones the game's callers
// use (`LocalSmoothMovementWithDelay` takes its delay first, `LocalLinearMovementWithDelay` last).
//
// Definitions are spread over one source file per family: Movement, Rotation, Scale,
// UiValues, Colour, Components, Text, OneShot and SlowMotion.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Object.h"
#include "platform/timing/Routine.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Animator;
class AudioSource;
class Camera;
class CameraNoise;
class Collider;
class GameObject;
class Image;
class Material;
class PathFollower;
class RawImage;
class RectTransform;
class Rigidbody;
class SkinnedMeshRenderer;
class SpriteRenderer;
class Text;
class TextMesh;
class Transform;

class LerpFunctions {
 public:
  LerpFunctions() = delete;

  // --- Movement (Movement.cpp) ---------------------------------------------------------
  // Double smooth step of the local position from where it is to `to`.
  static Routine LocalSmoothMovement(Ref<Transform> transform, Vector3 to, float time);
  static Routine LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform, Vector3 to,
                                              float time);
  // Double smooth step of the world position towards `to`'s world position, read at every step
  // so the target may move; it ends on where the target is at the last step.
  static Routine SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to, float time);
  // Double smooth step of the world position.
  static Routine SmoothMovement(Ref<Transform> transform, Vector3 to, float time);
  static Routine LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time);
  static Routine LocalLinearMovementWithDelay(Ref<Transform> transform, Vector3 to, float time,
                                              float delayTime);
  // Linear, local; writes `targetPos` once more as it ends. `accuracy` is not used.
  static Routine LocalLinearMovement(Ref<Transform> objectToMove, Vector3 targetPos, float time,
                                     float accuracy);
  // Linear, world position.
  static Routine Throw(Ref<Transform> objectToMove, Vector3 targetPos, float time);
  // Linear, world position, after the delay; writes `targetPos` once more as it ends.
  static Routine LinearMovementWithDelay(Ref<Transform> objectToMove, Vector3 targetPos, float time,
                                         float delayTime);
  // Linear, world position, while it is farther than `accuracy` from `targetPos`.
  static Routine lerpByTimeNotLocal(Ref<Transform> objectToMove, Vector3 targetPos, float time,
                                    float accuracy);
  // Linear, local, with the fraction taken from game time since the first step (so the first
  // step writes the start); stops short of `end_pos`, which it never writes.
  static Routine smoothMoveByTime(Ref<Transform> objectToMove, Vector3 end_pos, float time);
  // Each step covers the fraction `speed` of the remaining local way (frame-rate dependent),
  // while farther than `accuracy`.
  static Routine smoothMove(Ref<Transform> objectToMove, Vector3 targetPos, float speed,
                            float accuracy);
  // After the delay: switches the object's collider off, makes its body kinematic, and lifts
  // it by `deltaY` in world space, linearly.
  static Routine HideDetailWithDelay(Ref<GameObject> objectToMove, float deltaY, float time,
                                     float delayTime);

  // --- Scale (Scale.cpp) ---------------------------------------------------------------
  static Routine LocalScale(Ref<Transform> transform, Vector3 to, float time);
  static Routine LocalScaleWithDelay(float delayTime, Ref<Transform> transform, Vector3 to,
                                     float time);
  // Linear from `from` to `to`, going on from the fraction `done`.
  static Routine LocalScaleContinueFrom(Ref<Transform> transform, Vector3 from, Vector3 to,
                                        float time, float done);
  static Routine ScaleFromToByTime(Ref<Transform> objectToScale, Vector3 fromScale,
                                   Vector3 targetScale, float time);
  // Linear from the current scale, while farther than `accuracy` from `targetScale`.
  static Routine scaleByTime(Ref<Transform> objectToScale, Vector3 targetScale, float time,
                             float accuracy);

  // --- Rotation (Rotation.cpp) ---------------------------------------------------------
  // Angle-wise: each Euler angle turns the short way round.
  static Routine RotateEuler(Ref<Transform> objectToRotate, Vector3 targetRotate, float time);
  static Routine RotateLocalEuler(Ref<Transform> objectToRotate, Vector3 targetRotate, float time);
  static Routine RotateEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                  float delay);
  static Routine RotateLocalEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                       float time, float delay);
  // Linear on the three angles as plain numbers, while farther than `accuracy` from the target
  // and the fraction is below 0.999 (so it may end just short).
  static Routine rotateByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                              float accuracy);
  static Routine rotateLocalEulerByTime(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                        float time, float accuracy);
  static Routine RotateLocalEulerWithDelay(Ref<Transform> objectToRotate, Vector3 targetRotate,
                                           float time, float delayTime, float accuracy);
  // One full turn about the world x angle over `duration`.
  static Routine Rotate(Ref<Transform> obj, float duration);
  // Orbits the camera about the world vertical through the centre: half a turn over `time`
  // (plus up to one step).
  static Routine RotateAroundObject(Ref<Transform> cameraTransform, Ref<Transform> centerTransform,
                                    float time);

  // --- UI alpha, fill and size (UiValues.cpp) ------------------------------------------
  // In every alpha routine red, green and blue are read at every step and left as they are.
  static Routine ChangeImageAlpha(Ref<Image> s, float target, float time);
  // While the alpha is above 0; an image already at 0 is left alone.
  static Routine alphaToZero(Ref<Image> s, float time);
  static Routine ImageAlphaToZero(Ref<Image> s, float time, float delay);
  // While the alpha differs from `to` by more than 0.01. `from` is not used: it starts from the
  // image's alpha.
  static Routine fromAlphaToAlpha(Ref<Image> s, float from, float to, float time, float delay);
  static Routine alphaToZeroRaw(Ref<RawImage> s, float time, float limit);
  static Routine alphaToOneRaw(Ref<RawImage> s, float time);
  static Routine alphaToZeroSprite(Ref<SpriteRenderer> s, float time);
  static Routine alphaToOneSprite(Ref<SpriteRenderer> s, float time);
  // Only ever raises the alpha: it runs while the alpha is below `dest`.
  static Routine alphaToFloatSprite(Ref<SpriteRenderer> s, float dest, float time);
  static Routine alphaToOneText(Ref<Text> s, float time);
  static Routine alphaToZeroTextDelay(Ref<Text> s, float time, float delay);
  static Routine AlphaToZeroTextMesh(Ref<TextMesh> s, float time);
  // Writes `from` and goes on linearly from it to `to`.
  static Routine SmoothFillerAmount(Ref<Image> img, float from, float to, float time);
  static Routine SmoothFillerAmountWithDelay(Ref<Image> img, float from, float to, float time,
                                             float delayTime);
  // Linear from the current fill, while it differs from `am` by more than 0.001.
  static Routine SmoothFillAmount(Ref<Image> img, float am, float time);
  // Each step covers the fraction `speed` of the remaining width (frame-rate dependent).
  static Routine smoothChangeSizeDelta(Ref<RectTransform> obj, float to, float speed,
                                       float accuracy);

  // --- Colour and materials (Colour.cpp) -----------------------------------------------
  static Routine ColorToColor(Ref<Image> s, Color from, Color to, float time, float delay);
  // The own material of the skinned mesh on `obj`; its emission follows the colour.
  static Routine ChangeMaterialColor(Ref<GameObject> obj, Color to, float time);
  // The same for the plain mesh on `obj`.
  static Routine ChangeMaterialMeshColor(Ref<GameObject> obj, Color to, float time);

  // --- Camera, sound, path, animator, blend shape, body (Components.cpp) ---------------
  static Routine SmoothCameraFOWDelay(Ref<Camera> camera, float targetFow, float time,
                                      float delayTime);
  static Routine SmoothCameraOrthoSize(Ref<Camera> camera, float to, float time);
  // The noise gain rises from 0 to `intensity` over half the time and falls back to 0.
  static Routine SmoothCameraShake(Ref<CameraNoise> camera, float intensity, float time);
  static Routine smoothAudioFloat(Ref<AudioSource> start, float end, float time);
  static Routine ChangeFollowerSpeed(Ref<PathFollower> spline, float to, float time, float delay);
  // Blend shape 0: writes `from`, then goes linearly to `to`.
  static Routine ChangeBlendshape(Ref<SkinnedMeshRenderer> m, float from, float to, float time,
                                  float delay);
  static Routine SmoothAnimatorSpeed(Ref<GameObject> t, float to, float time);
  // Damps both velocities by 0.95 a frame for 100 frames.
  static Routine SmoothDisableRigidbody(Ref<Rigidbody> t);

  // --- One-shot actions (OneShot.cpp): wait, act once, end ----------------------------
  static Routine Deactivate(Ref<GameObject> g, float time);
  static Routine Activate(Ref<GameObject> g, float time);
  static Routine PlayAnimatorWithDelay(Ref<Animator> g, float delay, std::string animationName);
  // Enables or disables the animator of `t`.
  static Routine WorkingAnimator(Ref<GameObject> t, float time, bool status);
  // Whether the image catches touches.
  static Routine ChangeRaycastImage(Ref<Image> i, bool status, float delay);
  static Routine ActivateCollider(Ref<Collider> g, float time, bool status);
  static Routine PlayParticleDelay(Ref<GameObject> g, float time);
  // Puts `newMat` on the mesh renderer of `g`.
  static Routine ChangeMaterialDelay(Ref<GameObject> g, std::shared_ptr<Material> newMat,
                                     float delay);
  // Puts the picture `s` on the sprite renderer of `obj`.
  static Routine ChangeSpriteDelay(Ref<GameObject> obj, Sprite s, float delayTime);
  // Enables the button of `go` and shows its image full and opaque white.
  static Routine ActivateBuildingButton(Ref<GameObject> go, float delay);

  // --- Slow motion (SlowMotion.cpp) ----------------------------------------------------
  // Slows the game to about a tenth over 22 frames, holds for about `time` real seconds, speeds
  // up again over 25 frames and ends at exactly 1 with the physics step at 0.02 s. Stopped part
  // way, it leaves the time scale where it was; a new one goes on from there.
  static Routine SlowMotion(float time);
  // Drops the game to `scale` at once, holds it for `realSeconds` of real time (the clock the
  // player feels, whatever the scale) and speeds back up to exactly 1 within a few frames.
  static Routine BriefSlowMotion(float realSeconds, float scale);

  // --- Text and numbers (Text.cpp) -----------------------------------------------------
  // Counts down, showing "mm:ss" (minutes and seconds of the span; hours are dropped).
  static Routine TimeToText(Ref<Text> s, float time);
  // Counts down, showing one decimal ("2.5").
  static Routine ReloadingTimer(Ref<Text> s, float time);
  // Counts the text label of `t` from `from` to `to`, covering 1/`del` of the remaining
  // distance plus 1 each frame and landing on `to` once within 2.
  static Routine ChangeNumberSmooth(Ref<GameObject> t, float from, float to, std::int32_t del);
  // "999", "1000", "1.5K", "25.0K", "1.2M", ... up to "Q"; numbers up to 1000 and negative
  // ones are shown whole.
  static std::string NumberToExponent(float i);
};

}  // namespace klonkeroo
