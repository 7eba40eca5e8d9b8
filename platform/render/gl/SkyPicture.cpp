/*
 * Keeps the sky gradient in an offscreen framebuffer and blits it into the target. CopyInto
 * compares the size and colours with those of the stored picture and calls Redraw when they
 * differ. On both outcomes the caller's framebuffer is bound again.
 */
#include "platform/render/gl/SkyPicture.h"

namespace klonkeroo::gl {
namespace {

// Alpha is left out because Redraw passes 1 to the shader whatever the colour holds.
bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

SkyPicture::~SkyPicture() {
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_color);
}

bool SkyPicture::CopyInto(GLuint framebuffer, int width, int height, const Color& top,
                          const Color& bottom, GLuint skyProgram, GLuint emptyVao) {
  const bool current = _drawn && width == _width && height == _height && SameColor(top, _top) &&
                       SameColor(bottom, _bottom);
  if (!current && !Redraw(width, height, top, bottom, skyProgram, emptyVao)) {
    // Redraw has left the picture's own framebuffer bound, so the caller's must come back before
    // it draws the sky itself.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return false;
  }
  // Same size, same format, no scaling: the driver copies the rows as they are.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  return true;
}

bool SkyPicture::Redraw(int width, int height, const Color& top, const Color& bottom,
                        GLuint skyProgram, GLuint emptyVao) {
  // Cleared first, so a failure below leaves no picture marked as current and the next call tries
  // again.
  _drawn = false;
  if (_framebuffer == 0) glGenFramebuffers(1, &_framebuffer);
  if (_color == 0) glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  // Allocating storage again replaces the old size under the same renderbuffer name.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram);
  glUniform4f(glGetUniformLocation(skyProgram, "uTop"), top.r, top.g, top.b, 1.0f);
  glUniform4f(glGetUniformLocation(skyProgram, "uBottom"), bottom.r, bottom.g, bottom.b, 1.0f);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  _width = width;
  _height = height;
  _top = top;
  _bottom = bottom;
  _drawn = true;
  return true;
}

}  // namespace klonkeroo::gl
