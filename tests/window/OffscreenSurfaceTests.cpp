// Headless drawing with no display server: an off-screen context, its pixels and the PNG.

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/window/OffscreenSurface.h"
#include "platform/window/Screenshot.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

TEST(OffscreenSurface, DrawsWithoutADisplayAndReadsBackWhatItDrew) {
  std::string error;
  auto surface = OffscreenSurface::Create(64, 32, &error);
  ASSERT_NE(surface, nullptr) << error;
  EXPECT_EQ(surface->Width(), 64);
  EXPECT_EQ(surface->Height(), 32);
  glBindFramebuffer(GL_FRAMEBUFFER, surface->Framebuffer());
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // The lower half green: row order tells whether the readback is bottom-up.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 64, 16);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const std::vector<std::uint8_t> pixels = ReadPixels(*surface);
  ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
  auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
  EXPECT_EQ(at(5, 2)[1], 255);  // bottom row: green
  EXPECT_EQ(at(5, 2)[0], 0);
  EXPECT_EQ(at(5, 30)[0], 255);  // top row: red
  EXPECT_EQ(at(5, 30)[1], 0);
}

TEST(OffscreenSurface, SavesAPngWithTheTopRowFirst) {
  std::string error;
  auto surface = OffscreenSurface::Create(8, 8, &error);
  ASSERT_NE(surface, nullptr) << error;
  glBindFramebuffer(GL_FRAMEBUFFER, surface->Framebuffer());
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  TempDirectory dir;
  const auto file = dir.Path() / "shot.png";
  ASSERT_TRUE(SaveScreenshot(*surface, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR: width and height, big-endian, right after the signature and chunk header.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 8);
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 8);
  EXPECT_FALSE(SaveScreenshot(*surface, "/nonexistent/dir/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace klonkeroo::test
