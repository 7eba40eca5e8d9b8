// UI value routines: the alpha of images, raw images, sprites and text labels, the fill of an
// image and the width of a rectangle.

#include <cmath>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Advance;
using tween::Exists;
using tween::Linear;
using tween::LinearTo;
using tween::Rate;
using tween::Tween;
using tween::WithAlpha;

namespace {

// No check of the reference here: the tween tests it before each write.
auto SetFillOf(Ref<Image> img) {
  return [img](float amount) { img->SetFillAmount(amount); };
}

// Alpha linear from its value at the first step to `end`, while `keepGoing(current alpha)`.
// Red, green and blue are read at every step, so a tint changed meanwhile is kept.
template <class Target, class KeepGoing>
Routine AlphaTo(Ref<Target> s, float end, float time, KeepGoing keepGoing) {
  if (!s) co_return;
  const float from = s->Color.a;
  const float rate = Rate(time);
  float fraction = 0.0f;
  // The alpha is read back before each step, so one already past the end gets no step at all, and
  // another writer can end the fade early or prolong it. The fraction may run past 1, since the
  // blend clamps it.
  while (s && keepGoing(s->Color.a)) {
    fraction = Advance(fraction, rate);
    // Blends from the stored start rather than the current alpha, so the steps do not compound.
    s->Color = WithAlpha(s->Color, Linear(from, end, fraction));
    co_await WaitForNextFrame{};
  }
}

// A strict test against 0 still ends, because the blend returns the end value exactly once the
// fraction reaches 1.
bool AboveZero(float alpha) {
  return alpha > 0.0f;
}
bool BelowOne(float alpha) {
  return alpha < 1.0f;
}

}  // namespace

// Driven by the fraction alone: it runs for the full time even if the alpha already equals the
// target, and ends on time whatever else writes the alpha.
Routine LerpFunctions::ChangeImageAlpha(Ref<Image> s, float target, float time) {
  return Tween(
      Exists(s), [s] { return s->Color.a; }, LinearTo(target),
      [s](float alpha) { s->Color = WithAlpha(s->Color, alpha); }, time);
}

Routine LerpFunctions::alphaToZero(Ref<Image> s, float time) {
  return AlphaTo(s, 0.0f, time, AboveZero);
}

Routine LerpFunctions::ImageAlphaToZero(Ref<Image> s, float time, float delay) {
  co_await WaitForSeconds(delay);
  // The fade starts from the alpha found after the delay.
  co_await alphaToZero(s, time);
}

Routine LerpFunctions::fromAlphaToAlpha(Ref<Image> s, float /*from*/, float to, float time,
                                        float delay) {
  co_await WaitForSeconds(delay);
  // The absolute difference lets it fade either way. It stops within 0.01 of `to` without a last
  // snap, so towards 1 it may end at 0.995.
  co_await AlphaTo(s, to, time, [to](float alpha) { return std::fabs(alpha - to) > 0.01f; });
}

// `limit` is both the end of the blend and the stop test, so an alpha at or below it is left
// alone.
Routine LerpFunctions::alphaToZeroRaw(Ref<RawImage> s, float time, float limit) {
  return AlphaTo(s, limit, time, [limit](float alpha) { return alpha > limit; });
}

Routine LerpFunctions::alphaToOneRaw(Ref<RawImage> s, float time) {
  return AlphaTo(s, 1.0f, time, BelowOne);
}

Routine LerpFunctions::alphaToZeroSprite(Ref<SpriteRenderer> s, float time) {
  return AlphaTo(s, 0.0f, time, AboveZero);
}

Routine LerpFunctions::alphaToOneSprite(Ref<SpriteRenderer> s, float time) {
  return AlphaTo(s, 1.0f, time, BelowOne);
}

// Only raises the alpha: from 0.3 to 0.8 over 2 seconds it is at 0.55 after one second, while a
// sprite already at `dest` or above stays as it is.
Routine LerpFunctions::alphaToFloatSprite(Ref<SpriteRenderer> s, float dest, float time) {
  return AlphaTo(s, dest, time, [dest](float alpha) { return alpha < dest; });
}

Routine LerpFunctions::alphaToOneText(Ref<Text> s, float time) {
  return AlphaTo(s, 1.0f, time, BelowOne);
}

Routine LerpFunctions::alphaToZeroTextDelay(Ref<Text> s, float time, float delay) {
  co_await WaitForSeconds(delay);
  co_await AlphaTo(s, 0.0f, time, AboveZero);
}

Routine LerpFunctions::AlphaToZeroTextMesh(Ref<TextMesh> s, float time) {
  return AlphaTo(s, 0.0f, time, AboveZero);
}

Routine LerpFunctions::SmoothFillerAmount(Ref<Image> img, float from, float to, float time) {
  // The fill jumps to `from` before the first step.
  auto start = [img, from] {
    // The tween calls this once, just after checking that the image exists, so the reference holds
    // here.
    img->SetFillAmount(from);
    return from;
  };
  return Tween(Exists(img), start, LinearTo(to), SetFillOf(img), time);
}

Routine LerpFunctions::SmoothFillerAmountWithDelay(Ref<Image> img, float from, float to, float time,
                                                   float delayTime) {
  co_await WaitForSeconds(delayTime);
  // The fill keeps its old value through the delay, and `from` is not written: going from 0 to 1
  // in one second, a first frame of 0.02 seconds sets 0.02.
  co_await Tween(
      Exists(img), [from] { return from; }, LinearTo(to), SetFillOf(img), time);
}

Routine LerpFunctions::SmoothFillAmount(Ref<Image> img, float am, float time) {
  if (!img) co_return;
  const float from = img->FillAmount();
  const float rate = Rate(time);
  float fraction = 0.0f;
  // Stops once the fill read back is within 0.001 of `am`, so a fill already there takes no step.
  while (img && std::fabs(am - img->FillAmount()) > 0.001f) {
    fraction = Advance(fraction, rate);
    img->SetFillAmount(Linear(from, am, fraction));
    co_await WaitForNextFrame{};
  }
}

// `speed` is the share of the remaining width closed each frame, whatever the frame's length. From
// 100 to 200 at 0.5 the width goes 150, 175, 187.5, and so on until the rest is within `accuracy`;
// a speed of 1 lands in one step.
Routine LerpFunctions::smoothChangeSizeDelta(Ref<RectTransform> obj, float to, float speed,
                                             float accuracy) {
  while (obj) {
    const Vector2 size = obj->SizeDelta;
    // Using the rectangle's own height on both sides leaves just the width difference. The negated
    // test also ends the loop when the width is not a number.
    if (!((size - Vector2{to, size.y}).Magnitude() > accuracy)) co_return;
    obj->SizeDelta.x = Linear(size.x, to, speed);
    co_await WaitForNextFrame{};
  }
}

}  // namespace klonkeroo
