#include "platform/window/Screenshot.h"

#include "platform/window/GlApi.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace klonkeroo {

std::vector<std::uint8_t> ReadPixels(const GlSurface& surface) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(surface.Width()) * surface.Height() *
                                   4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, surface.Width(), surface.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool SavePng(const std::filesystem::path& file, int width, int height,
             const std::vector<std::uint8_t>& bottomUpRgba, std::string* error) {
  const int stride = width * 4;
  // Writing from the last row upwards flips OpenGL's bottom-up rows into a normal image.
  const std::uint8_t* lastRow =
      bottomUpRgba.data() + static_cast<std::ptrdiff_t>(height - 1) * stride;
  // Light compression: a screenshot is taken inside a frame, and a slow one stalls the game.
  stbi_write_png_compression_level = 1;
  // Written aside and then renamed, so whoever watches the folder never reads half a picture.
  std::filesystem::path part = file;
  part += ".part";
  std::error_code renamed;
  if (!stbi_write_png(part.c_str(), width, height, 4, lastRow, -stride) ||
      (std::filesystem::rename(part, file, renamed), renamed)) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    *error = "cannot write the screenshot " + file.string();
    return false;
  }
  return true;
}

bool SaveScreenshot(const GlSurface& surface, const std::filesystem::path& file,
                    std::string* error) {
  return SavePng(file, surface.Width(), surface.Height(), ReadPixels(surface), error);
}

}  // namespace klonkeroo
