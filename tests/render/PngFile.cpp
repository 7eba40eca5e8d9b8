/*
 * Decodes a PNG file through a private copy of stb_image and keeps the pixels in a vector owned by
 * the result. Asking for four channels whatever the file holds gives At its fixed step of 4 bytes
 * per pixel. When loading fails, Ok stays false and Pixels empty, so check Ok before calling At,
 * and keep x and y inside the image.
 */
#include "tests/render/PngFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow=local"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace klonkeroo::test {

Rgb PngImage::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
}

PngImage ReadPng(const std::string& file) {
  PngImage image;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &image.Width, &image.Height, &channels, 4);
  if (data == nullptr) return image;
  image.Pixels.assign(data, data + static_cast<std::size_t>(image.Width) *
                                       static_cast<std::size_t>(image.Height) * 4);
  stbi_image_free(data);
  image.Ok = true;
  return image;
}

}  // namespace klonkeroo::test
