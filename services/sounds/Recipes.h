#pragma once
// One recipe per clip family. `variant` counts from 0; `seed` fixes every random choice, so a
// clip sounds the same on every run.

#include <cstdint>

#include "platform/audio/synth/Signal.h"

namespace klonkeroo::clips {

using synth::Signal;

Signal BatHitEnemy(int variant, std::uint32_t seed);
Signal BallHit(int variant, std::uint32_t seed);
Signal BatHitBox(int variant, std::uint32_t seed);
Signal WoodBarrelSmash(int variant, std::uint32_t seed);
Signal BreakGlass(int variant, std::uint32_t seed);
Signal BarrelExplode(int variant, std::uint32_t seed);
Signal RocketThrow(int variant, std::uint32_t seed);
Signal Money(int variant, std::uint32_t seed);
Signal MoneyChest(int variant, std::uint32_t seed);
Signal Cheers(int variant, std::uint32_t seed);
Signal PlayerDie(int variant, std::uint32_t seed);
Signal PlayerOnFinish(int variant, std::uint32_t seed);
Signal OpenSkin(int variant, std::uint32_t seed);
Signal RandomSkin(int variant, std::uint32_t seed);
Signal BatWhoosh(int variant, std::uint32_t seed);
Signal BodyThud(int variant, std::uint32_t seed);

}  // namespace klonkeroo::clips
