#include "autoplay/IncomingStrike.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"

namespace klonkeroo {

float IncomingWatch::StrikeDistance(float closing) {
  return 1.9f + std::clamp((closing - 4.5f) / 2.0f, 0.0f, 1.0f) * 0.5f;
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
    const float arrival = (distance - StrikeDistance(closing)) / closing;
    if (arrival <= soonest) {
      soonest = arrival;
      due = &object->GetTransform();
    }
  }
  _lastDistance = std::move(seen);
  return due;
}

}  // namespace klonkeroo
