/*
 * Collects quads as plain triangles in a CPU list and sends them in one draw. The Add functions
 * append six vertices per quad, and Draw uploads the list and empties it. Quads are drawn in the
 * order they were added, which matters when they are blended. One draw sees one set of textures
 * and uniforms, so quads that need another sprite texture need a separate Draw.
 */
#include "platform/render/gl/QuadBatch.h"

#include <cstddef>

namespace klonkeroo::gl {

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
  };
  // Each offset names the first float of a group, so the members of a group must stay adjacent and
  // in order in QuadVertex.
  attribute(0, 3, offsetof(QuadVertex, X));
  attribute(1, 2, offsetof(QuadVertex, U));
  attribute(2, 4, offsetof(QuadVertex, R));
  attribute(3, 1, offsetof(QuadVertex, Textured));
  attribute(4, 2, offsetof(QuadVertex, LocalX));
  attribute(5, 4, offsetof(QuadVertex, FillMode));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &_buffer);
  glDeleteVertexArrays(1, &_vao);
}

// `textured` selects the font only; sprite quads come in through the QuadVertex overload. The
// trailing values are local coordinates of 0 and a fill of mode 0, which shows everything.
void QuadBatch::Add(const Vector3 corners[4], const Color& color, bool textured, float u0, float v0,
                    float u1, float v1) {
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const float t = textured ? 1.0f : 0.0f;
  // Both triangles share the diagonal from corner 0 to 2 and keep the counter-clockwise winding.
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const Vector3& p = corners[i];
    _vertices.push_back({p.x, p.y, p.z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a, t,
                         0, 0, 0, 1, 0, 1});
  }
}

void QuadBatch::AddSoft(const Vector3 corners[4], const Color& color) {
  AddShaped(corners, color, 3.0f);
}

void QuadBatch::AddHeart(const Vector3 corners[4], const Color& color) {
  AddShaped(corners, color, 4.0f);
}

void QuadBatch::AddShaped(const Vector3 corners[4], const Color& color, float shape) {
  const float local[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) {
    const Vector3& p = corners[i];
    _vertices.push_back({p.x, p.y, p.z, 0, 0, color.r, color.g, color.b, color.a, shape,
                         local[i][0], local[i][1], 0, 1, 0, 1});
  }
}

// Vertices are taken as given, so the caller sets the uv, local coordinates and fill on all four
// corners.
void QuadBatch::Add(const QuadVertex (&quad)[4]) {
  for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back(quad[i]);
}

// The quad program, its transform and its textures must be bound already.
int QuadBatch::Draw() {
  if (_vertices.empty()) return 0;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(QuadVertex)),
               _vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
  glBindVertexArray(0);
  _vertices.clear();
  return 1;
}

}  // namespace klonkeroo::gl
