#pragma once
// The local axis a capsule collider lies along.

#include <cstdint>

namespace klonkeroo {

enum class CapsuleDirection : std::int32_t { X, Y, Z };

}  // namespace klonkeroo
