#include "autoplay/IncomingStrike.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"

namespace klonkeroo {

namespace {
// The bat rises from the hands, so what flies in low (this far below the eye, in metres, or
// more: a bomb thrown underarm) is met by its lower half, nearer in; further out the swept bat
// passes over it.
constexpr float kLowFlight = 0.4f;
constexpr float kLowStrikeNearer = 0.6f;
}  // namespace

float IncomingWatch::StrikeDistance(float closing, float belowEye) {
  const float nearer = belowEye >= kLowFlight ? kLowStrikeNearer : 0.0f;
  return 1.9f - nearer + std::clamp((closing - 4.5f) / 2.0f, 0.0f, 1.0f) * 0.5f;
}

const Transform* IncomingWatch::Due(const Transform& eye, float realDelta, float lead,
                                    float widestBearing) {
  World* world = World::Current();
  std::map<const GameObject*, float> seen;
  const Transform* due = nullptr;
  float soonest = lead;
  Vector3 forward = eye.Forward();
  forward.y = 0.0f;
  if (world == nullptr || forward.SqrMagnitude() < 1e-6f || realDelta <= 0.0f) {
    _lastDistance.clear();
    return nullptr;
  }
  forward = forward.Normalized();
  const float widest = std::cos(widestBearing * std::numbers::pi_v<float> / 180.0f);
  // "Ball" marks whatever defeats the player on arrival; a struck one is "PlayerBall".
  for (const GameObject* object : world->FindObjectsWithTag("Ball")) {
    // One still in its thrower's hand swings with the arm: it is not coming yet.
    if (!object->ActiveInHierarchy() || object->GetTransform().Parent() != nullptr) continue;
    Vector3 away = object->GetTransform().Position() - eye.Position();
    away.y = 0.0f;
    const float distance = away.Magnitude();
    seen[object] = distance;
    const auto last = _lastDistance.find(object);
    if (last == _lastDistance.end() || distance < 1e-3f) continue;
    if (Vector3::Dot(away * (1.0f / distance), forward) < widest) continue;
    const float closing = (last->second - distance) / realDelta;  // metres a real second
    if (closing <= 0.1f) continue;
    const float below = eye.Position().y - object->GetTransform().Position().y;
    const float arrival = (distance - StrikeDistance(closing, below)) / closing;
    if (arrival <= soonest) {
      soonest = arrival;
      due = &object->GetTransform();
    }
  }
  _lastDistance = std::move(seen);
  return due;
}

}  // namespace klonkeroo
