#pragma once
// Reads a screenshot back (stb_image), top row first as the file stores it.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/render/RenderFixture.h"

namespace klonkeroo::test {

struct PngImage {
  bool Ok = false;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // RGBA
  // `y` counts from the top.
  Rgb At(int x, int y) const;
};

PngImage ReadPng(const std::string& file);

}  // namespace klonkeroo::test
