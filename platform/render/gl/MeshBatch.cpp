/*
 * Uploads one mesh once, then draws whatever instances were gathered for it in a single call. The
 * constructor records the vertex, index and instance layouts in one vertex array. Callers push
 * into Instances(), may then call SortNearestFirst, and finish with Draw, which sends the list and
 * empties it. The batch owns its GL objects, so the context must be current when it is built and
 * when it is destroyed.
 */
#include "platform/render/gl/MeshBatch.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace klonkeroo::gl {
namespace {

// Records into the bound vertex array and reads from the bound GL_ARRAY_BUFFER, so the instance
// buffer must be bound first.
void InstanceAttribute(GLuint location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        reinterpret_cast<const void*>(offset));
  // Steps once per instance; with the default of 0 each vertex would read a different instance.
  glVertexAttribDivisor(location, 1);
}

}  // namespace

MeshBatch::MeshBatch(const MeshData& mesh) {
  // The attribute offsets count in floats, so padding or a new field must stop the build: 12 is
  // four vec3, and 35 is 16 + 9 + 4 + 4 + 2.
  static_assert(sizeof(MeshVertex) == 12 * sizeof(float));
  static_assert(sizeof(MeshInstance) == 35 * sizeof(float));
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vertices);
  glBindBuffer(GL_ARRAY_BUFFER, _vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(MeshVertex)),
               mesh.Vertices.data(), GL_STATIC_DRAW);
  // Four vec3 in a row; attribute 2, for example, starts 24 bytes in.
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(a * 3 * sizeof(float)));
  }
  glGenBuffers(1, &_indices);
  // The vertex array remembers this binding, which is why Draw does not bind the indices again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
               mesh.Indices.data(), GL_STATIC_DRAW);
  _indexCount = static_cast<GLsizei>(mesh.Indices.size());

  glGenBuffers(1, &_instanceBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // A matrix takes one location per column: column 2 of Model is location 6, 32 bytes in.
  for (GLuint c = 0; c < 4; ++c) {
    InstanceAttribute(4 + c, 4, offsetof(MeshInstance, Model) + c * 4 * sizeof(float));
  }
  for (GLuint c = 0; c < 3; ++c) {
    InstanceAttribute(8 + c, 3, offsetof(MeshInstance, Normal) + c * 3 * sizeof(float));
  }
  InstanceAttribute(11, 4, offsetof(MeshInstance, Color));
  InstanceAttribute(12, 4, offsetof(MeshInstance, Emission));
  InstanceAttribute(13, 2, offsetof(MeshInstance, Weights));
  glBindVertexArray(0);
}

MeshBatch::~MeshBatch() {
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_indices);
  glDeleteBuffers(1, &_vertices);
  glDeleteVertexArrays(1, &_vao);
}

// Elements 12 to 14 of a column-major matrix are its translation. Squared distances sort the same
// as real ones and need no root: with the eye at 0 and instances at x = 3 and x = 1, the order
// becomes 1, 0 and the result is 1.
float MeshBatch::SortNearestFirst(const Vector3& eye) {
  if (_instances.empty()) return std::numeric_limits<float>::infinity();
  _order.clear();
  for (std::size_t i = 0; i < _instances.size(); ++i) {
    const auto& m = _instances[i].Model;
    const float dx = m[12] - eye.x, dy = m[13] - eye.y, dz = m[14] - eye.z;
    _order.emplace_back(dx * dx + dy * dy + dz * dz, static_cast<std::uint32_t>(i));
  }
  // The index breaks ties, so equal distances keep the order they were gathered in.
  std::sort(_order.begin(), _order.end());
  _sorted.clear();
  for (const auto& [distance, index] : _order) _sorted.push_back(_instances[index]);
  // Swapping keeps the storage of both vectors for the next frame.
  _instances.swap(_sorted);
  return _order.front().first;
}

// The mesh program and its uniforms must be set beforehand.
int MeshBatch::Draw() {
  if (_instances.empty()) return 0;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshInstance)),
               _instances.data(), GL_STREAM_DRAW);
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(_instances.size()));
  glBindVertexArray(0);
  // Without this the next frame would draw these instances again.
  _instances.clear();
  return 1;
}

}  // namespace klonkeroo::gl
