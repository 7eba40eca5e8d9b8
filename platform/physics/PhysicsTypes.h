#pragma once
// Registers the physics components and enums with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterPhysicsTypes();

}  // namespace klonkeroo
