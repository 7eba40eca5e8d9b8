#pragma once
// Saves what a surface shows as a PNG file (top row first, as image viewers expect).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/GlSurface.h"

namespace klonkeroo {

// RGBA pixels of the surface's framebuffer, bottom row first (OpenGL order).
std::vector<std::uint8_t> ReadPixels(const GlSurface& surface);
bool SaveScreenshot(const GlSurface& surface, const std::filesystem::path& file,
                    std::string* error);
bool SavePng(const std::filesystem::path& file, int width, int height,
             const std::vector<std::uint8_t>& bottomUpRgba, std::string* error);

}  // namespace klonkeroo
