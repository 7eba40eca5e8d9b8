// Slow motion: the game time scale down to about a tenth, a hold, and back up to 1, with the
// physics step following the scale so bodies keep moving smoothly at the low rate.

#include <algorithm>

#include "platform/timing/Time.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kPhysicsStep = 0.02f;

void SetScale(float scale) {
  Time::SetTimeScale(scale);
  // A scale of 0 (the game paused meanwhile) has no step length; the last one stays.
  if (scale > 0.0f) Time::SetFixedDeltaTime(kPhysicsStep * scale);
}

}  // namespace

Routine LerpFunctions::BriefSlowMotion(float realSeconds, float scale) {
  SetScale(scale);
  const float end = Time::UnscaledTime() + realSeconds;
  while (Time::UnscaledTime() < end) co_await WaitForNextFrame{};
  while (Time::TimeScale() < 1.0f) {
    SetScale(std::min(1.0f, Time::TimeScale() * 1.25f));
    co_await WaitForNextFrame{};
  }
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(kPhysicsStep);
}

Routine LerpFunctions::SlowMotion(float time) {
  while (Time::TimeScale() > 0.1f) {
    SetScale(Time::TimeScale() * 0.9f);
    co_await WaitForNextFrame{};
  }
  // Scaled seconds: at a tenth of the speed this holds for about `time` real seconds.
  co_await WaitForSeconds(time * 0.1f);
  while (Time::TimeScale() < 1.0f) {
    SetScale(Time::TimeScale() * 1.1f);
    co_await WaitForNextFrame{};
  }
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(kPhysicsStep);
}

}  // namespace klonkeroo
