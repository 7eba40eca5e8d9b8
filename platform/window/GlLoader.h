#pragma once
// Loads the OpenGL entry points for the current context (GLEW). Call once a context is current.

#include <string>

namespace klonkeroo {

// False with a message when the context lacks OpenGL 3.3.
bool LoadGl(std::string* error);

}  // namespace klonkeroo
