#pragma once
// The bodies an enemy can wear.

#include <cstdint>

namespace klonkeroo {

enum class SkinTypes : std::int32_t {
  Default = 0,
  Huggy = 1,
};

}  // namespace klonkeroo
