#pragma once
// What the props share: their sounds go through the player's setting, burst pieces fly out
// from the middle of their prop, and a tap on a throwing level marks the next throw's target.

#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Rigidbody;
class SoundManager;

namespace props {

// The level's sound manager when the player has sound on, else null.
SoundManager* Sounds();
// Sends each piece out from the middle of its container, and up, tumbling, and switches it off
// after `lifetime` by a routine on `host`.
void Burst(Component& host, const std::vector<Ref<Rigidbody>>& pieces, float lifetime);
// On a throwing level: logs `line` and makes `target` the aim of the next throw. True when it
// did (a tap on a bat level does nothing).
bool AimThrowAt(Transform& target, const std::string& line);
// The player rig's slow-down cause held by this prop ends.
void EndSlowDown();
bool TaggedBatOrKnife(const GameObject& object);

}  // namespace props
}  // namespace klonkeroo
