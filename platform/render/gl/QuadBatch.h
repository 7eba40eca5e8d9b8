#pragma once
// Flat-coloured, font- or sprite-textured quads gathered on the CPU and sent in one draw: the
// particles of every effect, and the UI of one canvas.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

struct QuadVertex {
  float X, Y, Z;
  float U, V;
  float R, G, B, A;
  float Textured;        // 0 flat, 1 font coverage, 2 sprite colour, 3 soft round blob, 4 heart
  float LocalX, LocalY;  // within the element's rectangle, 0..1 from its lower left
  float FillMode, FillAmount, FillStart, FillTurn;  // see QuadFill
};

// How much of an element shows: Mode 0 all of it; 1 a bar of Amount across (Start 1: from the
// right); 2 a pie of Amount turns from angle Start (radians, anticlockwise from +x) in the
// direction Turn (+1 clockwise, -1 anticlockwise).
struct QuadFill {
  float Mode = 0, Amount = 1, Start = 0, Turn = 1;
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
  // A soft round blob filling the quad, fading to nothing at its rim (fire, smoke, glows).
  void AddSoft(const Vector3 corners[4], const Color& color);
  // A heart filling the quad, its point towards the first two corners.
  void AddHeart(const Vector3 corners[4], const Color& color);
  // Two triangles of the given corners, counter-clockwise from the lower left.
  void Add(const QuadVertex (&quad)[4]);
  bool Empty() const { return _vertices.empty(); }
  // Draws and forgets the quads with the quad program bound; the draw calls made (0 or 1).
  int Draw();

 private:
  // A quad whose shape the fragment shader cuts from its local coordinates.
  void AddShaped(const Vector3 corners[4], const Color& color, float shape);

  GLuint _vao = 0;
  GLuint _buffer = 0;
  std::vector<QuadVertex> _vertices;
};

}  // namespace klonkeroo::gl
