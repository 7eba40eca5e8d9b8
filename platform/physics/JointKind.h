#pragma once
// How a joint limits the turn between two bodies.

#include <cstdint>

namespace klonkeroo {

enum class JointKind : std::int32_t {
  ConeTwist,  // the axis swings inside a cone and twists about itself (shoulder, hip, neck)
  Hinge,      // turns about the axis only, between two angles (elbow, knee)
};

}  // namespace klonkeroo
