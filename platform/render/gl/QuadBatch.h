#pragma once
// Flat-coloured or font-textured quads gathered on the CPU and sent in one draw: the particles
// of every effect, and the UI of one canvas.

#include <GL/glew.h>

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace klonkeroo::gl {

struct QuadVertex {
  float X, Y, Z;
  float U, V;
  float R, G, B, A;
  float Textured;
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Corners counter-clockwise from the lower left; uv (u0, v0)-(u1, v1) only when textured.
  void Add(const Vector3 corners[4], const Color& color, bool textured = false, float u0 = 0,
           float v0 = 0, float u1 = 0, float v1 = 0);
  bool Empty() const { return _vertices.empty(); }
  // Draws and forgets the quads with the quad program bound; the draw calls made (0 or 1).
  int Draw();

 private:
  GLuint _vao = 0;
  GLuint _buffer = 0;
  std::vector<QuadVertex> _vertices;
};

}  // namespace klonkeroo::gl
