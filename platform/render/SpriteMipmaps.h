#pragma once
// The smaller copies of a sprite picture that a mipmapped texture samples from, made on the CPU:
// on the software GL a mipmap made by the driver compiles a blit program for each new texture
// shape, which cost the boot screen a quarter of a second before its first frame.

#include <vector>

#include "platform/render/SpritePicture.h"

namespace klonkeroo {

// Every level below `picture` down to 1 x 1, each half the size of the one before (rounded
// down, never below 1, as OpenGL sizes them), each texel the mean of the 2 x 2 texels above
// it (an odd last row or column is averaged with itself).
std::vector<SpritePicture> SpriteMipmaps(const SpritePicture& picture);

}  // namespace klonkeroo
