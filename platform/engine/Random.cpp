/*
 * Maps raw 32-bit draws onto integer and float ranges. The static functions forward to the current
 * engine's generator, so they share one sequence and need a current engine.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace klonkeroo {

std::int32_t RandomGenerator::Range(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  // Widened first: from the lowest to the highest 32-bit integer, the span would overflow 32 bits.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Unbiased: reject the top sliver of 32-bit values that doesn't divide evenly.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t r = 0;
  // For span 10 the limit is 4294967290, so the six values from there up are drawn again; one call
  // can therefore use several draws.
  do {
    r = _engine();
  } while (r >= limit);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) +
                                   static_cast<std::int64_t>(r % span));
}

float RandomGenerator::Range(float min, float max) {
  const double u = static_cast<double>(_engine()) / 4294967295.0;  // [0, 1] inclusive
  const double v = static_cast<double>(min) + (static_cast<double>(max) - min) * u;
  return static_cast<float>(v);
}

std::int32_t Random::Range(std::int32_t min, std::int32_t max) {
  return Engine::Current()->GetRandom().Range(min, max);
}
float Random::Range(float min, float max) {
  return Engine::Current()->GetRandom().Range(min, max);
}
float Random::Value() {
  return Engine::Current()->GetRandom().Value();
}
void Random::InitState(std::uint32_t seed) {
  Engine::Current()->GetRandom().Seed(seed);
}

}  // namespace klonkeroo
