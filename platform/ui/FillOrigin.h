#pragma once
// Where an Image's fill starts: the edge a radial sweep begins at, or for a horizontal bar the
// side it grows from (Right, else Left).

#include <cstdint>

namespace klonkeroo {

enum class FillOrigin : std::int32_t {
  Top = 0,
  Right = 1,
  Bottom = 2,
  Left = 3,
};

}  // namespace klonkeroo
