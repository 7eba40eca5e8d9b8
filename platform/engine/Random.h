#pragma once
// The game's one random number generator; seedable, so a headless run with a seed repeats
// exactly. The mapping to ranges is our own (not the standard library's distributions), so
// the numbers are the same with every compiler.

#include <cstdint>
#include <random>

namespace klonkeroo {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) : _engine(seed) {}
  void Seed(std::uint32_t seed) { _engine.seed(seed); }
  // Integer in [min, max); min when the range is empty.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 _engine;
};

class Random {
 public:
  static std::int32_t Range(std::int32_t min, std::int32_t max);
  static float Range(float min, float max);
  static float Value();
  static void InitState(std::uint32_t seed);
};

}  // namespace klonkeroo
