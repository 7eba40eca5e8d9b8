#pragma once
// The bot at a barrel on the road that holds the ride until the bat sends it flying: a sideways
// swipe sends it left or right, an up-and-down one (the bot chops) on ahead. Like a player, it
// looks at what stands around the barrel (living enemies and barrels still standing) and sends it
// the way most of them are.

#include <optional>

#include "platform/math/Vector3.h"

namespace klonkeroo {

class Transform;

enum class BarrelWay { Left, Right, Forward };

struct BarrelShot {
  const Transform* Barrel = nullptr;
  BarrelWay Way = BarrelWay::Right;
};

// The nearest barrel that waits to be sent (one with a way per swipe, still standing), within
// `reach` metres of the eye across the ground and `widestBearing` degrees of the view, and the
// way to send it.
std::optional<BarrelShot> BarrelToSend(const Transform& eye, float reach, float widestBearing);

// Which way from the barrel `target` lies, as the eye looks.
BarrelWay WayTo(const Transform& eye, const Vector3& barrel, const Vector3& target);

}  // namespace klonkeroo
