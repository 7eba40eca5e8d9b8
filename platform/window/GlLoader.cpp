#include "platform/window/GlLoader.h"

#include <GL/glew.h>

namespace klonkeroo {

bool CheckGl(std::string* error) {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (major * 10 + minor < 33) {
    *error = "OpenGL 3.3 is needed; this context offers " + std::to_string(major) + "." +
             std::to_string(minor);
    return false;
  }
  return true;
}

bool LoadGlew(std::string* error) {
  glewExperimental = GL_TRUE;
  const GLenum result = glewInit();
  // Debian's GLEW is built for GLX: under an EGL context it loads every GL entry point and then
  // reports that no GLX display exists. That report is harmless here.
  if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
    *error = std::string("cannot load OpenGL: ") +
             reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
  }
  if (glGenVertexArrays == nullptr || glGenFramebuffers == nullptr) {
    *error = "cannot load OpenGL: the context lacks OpenGL 3.3 core";
    return false;
  }
  return true;
}

bool LoadGl(std::string* error) {
  return LoadGlew(error) && CheckGl(error);
}

}  // namespace klonkeroo
