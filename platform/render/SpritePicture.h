#pragma once
// One generated picture: RGBA8 rows from the bottom up (as OpenGL reads them), white shapes
// whose alpha is their coverage, so an Image's colour tints them.

#include <cstdint>
#include <vector>

namespace klonkeroo {

struct SpritePicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
  // Texels kept unstretched at each edge (9-slicing); 0 stretches the whole picture.
  int Border = 0;
};

}  // namespace klonkeroo
