#pragma once
// What each particle of an effect looks like.

#include <cstdint>

namespace klonkeroo {

enum class ParticleShape : std::int32_t {
  // A square facing the camera (or a streak or soft blob, see Stretch and Soft).
  Square = 0,
  // An upright heart facing the camera.
  Heart = 1,
  // A paper strip that tumbles as it falls: it spins in the view and flips edge on and back,
  // each strip in one of a few festive colours (StartColor and EndColor only give the fade).
  Confetti = 2,
};

}  // namespace klonkeroo
