#pragma once
// Shader programs of the renderer (private to it: this header includes OpenGL).

#include <string>

#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

// The lit, fogged, instanced mesh program; the sky gradient; and the flat, font-textured or
// sprite-textured quads, cut by a fill, that particles and the UI are made of.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// 0 with `error` set when a stage does not compile or the program does not link.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error);

}  // namespace klonkeroo::gl
