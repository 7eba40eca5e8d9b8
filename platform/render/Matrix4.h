#pragma once
// A 4 x 4 transform in column-major order (OpenGL's), for the camera and object placement.

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace klonkeroo {

struct Matrix4 {
  std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return M[column * 4 + row]; }
  float At(int row, int column) const { return M[column * 4 + row]; }

  static Matrix4 Identity() { return {}; }
  // Scale, then rotation, then translation.
  static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
};

}  // namespace klonkeroo
