#pragma once
// Frame time as game code reads it. All values in seconds.
// DeltaTime is the real frame time (capped) times the time scale; inside FixedUpdate it is the
// physics step length. GameTime is the scaled time since the app started.

#include <cstdint>

namespace klonkeroo {

struct TimeState {
  std::int64_t FrameCount = 0;
  float DeltaTime = 0.0f;
  float UnscaledDeltaTime = 0.0f;
  double GameTime = 0.0;
  double UnscaledTime = 0.0;
  double FixedTime = 0.0;
  float TimeScale = 1.0f;
  float FixedDeltaTime = 0.02f;
  float MaximumDeltaTime = 1.0f / 3.0f;  // a stalled frame doesn't fling the world forward
  double Accumulator = 0.0;
  bool InFixedStep = false;
  int TargetFrameRate = -1;  // -1: uncapped
  // A hit-stop: until this unscaled time, scaled time runs at HoldScale of its rate.
  double HoldUntil = 0.0;
  float HoldScale = 1.0f;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float GameTime();
  static double GameTimeExact();
  static float UnscaledTime();
  static float TimeScale();
  // Negative values are refused (logged); 0 freezes scaled time.
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  // Must be positive; refused (logged) otherwise.
  static void SetFixedDeltaTime(float seconds);
  static std::int64_t FrameCount();
  // A hit-stop: for the next `realSeconds` of real time, scaled time runs at `scale` of its
  // rate, on top of the time scale (slow motion keeps its own). A hold already running longer
  // is kept; the frames after it run as before.
  static void Hold(float realSeconds, float scale);
};

}  // namespace klonkeroo
