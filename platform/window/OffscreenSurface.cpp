/*
 * Builds an OpenGL context on EGL without a window and gives it a framebuffer object to draw into.
 * Create works in a fixed order: open the display, choose the API, make the context current, load
 * the GL entry points, then allocate colour and depth storage. Until the surface object exists, a
 * failing step undoes the earlier ones by hand; afterwards the destructor does it. On success the
 * context stays current on the calling thread and the framebuffer stays bound.
 */
#include "platform/window/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/window/GlApi.h"
#include "platform/window/GlLoader.h"

namespace klonkeroo {

std::unique_ptr<OffscreenSurface> OffscreenSurface::Create(int width, int height,
                                                           std::string* error) {
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    *error = "EGL has no eglGetPlatformDisplayEXT (is Mesa's libegl1 installed?)";
    return nullptr;
  }
  EGLDisplay display =
      getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    *error = "cannot open a surfaceless EGL display";
    return nullptr;
  }
  // EGL starts out bound to OpenGL ES, so without this call eglCreateContext would not make a
  // desktop OpenGL context.
  eglBindAPI(EGL_OPENGL_API);
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  // With no matching config the context is requested without one; drawing goes to a framebuffer
  // object, so no EGL surface depends on the choice.
  EGLContext context =
      eglCreateContext(display, configs > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    eglTerminate(display);
    *error = "cannot make an OpenGL 3.3 core context with EGL";
    return nullptr;
  }
  if (!LoadGl(error)) {
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  std::unique_ptr<OffscreenSurface> surface(new OffscreenSurface());
  surface->_width = width;
  surface->_height = height;
  surface->_display = display;
  surface->_context = context;
  glGenFramebuffers(1, &surface->_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, surface->_framebuffer);
  glGenRenderbuffers(1, &surface->_color);
  glBindRenderbuffer(GL_RENDERBUFFER, surface->_color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->_color);
  glGenRenderbuffers(1, &surface->_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, surface->_depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            surface->_depth);
  // Returning null here destroys the surface object, whose destructor frees the GL objects, the
  // context and the display.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    *error = "the off-screen framebuffer is incomplete";
    return nullptr;
  }
  // A context first made current without a surface starts with an empty viewport, so the size has
  // to be set before anything can be drawn.
  glViewport(0, 0, width, height);
  return surface;
}

// The GL objects go first because deleting them needs the context current; it is then released and
// destroyed, and the display is closed last.
OffscreenSurface::~OffscreenSurface() {
  if (_framebuffer != 0) {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
  }
  if (_display != nullptr) {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_context != nullptr) eglDestroyContext(_display, _context);
    eglTerminate(_display);
  }
}

}  // namespace klonkeroo
