#pragma once
// Checks the current context for OpenGL 3.3, and loads GLEW's entry points for the code that
// calls OpenGL through them (the developer overlay, the off-screen surface's users). Call once
// a context is current.

#include <string>

namespace klonkeroo {

// False with a message when the context lacks OpenGL 3.3.
bool CheckGl(std::string* error);
// False with a message when GLEW cannot load the context's entry points (a few milliseconds:
// it looks up every function it knows).
bool LoadGlew(std::string* error);
// Both.
bool LoadGl(std::string* error);

}  // namespace klonkeroo
