/*
 * Builds placement and projection matrices and applies them to column vectors, so in a product the
 * right-hand matrix acts first. Both projections expect a camera looking down -z and map depth to
 * -1 at the near plane and +1 at the far plane.
 */
#include "platform/render/Matrix4.h"

#include <cmath>

namespace klonkeroo {

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m;
  // Each column is where a local axis lands after rotation, stretched by its own scale. The bottom
  // row stays 0, 0, 0, 1 from the default identity.
  const Vector3 axes[3] = {rotation * Vector3::Right() * scale.x,
                           rotation * Vector3::Up() * scale.y,
                           rotation * Vector3::Forward() * scale.z};
  for (int c = 0; c < 3; ++c) {
    m.At(0, c) = axes[c].x;
    m.At(1, c) = axes[c].y;
    m.At(2, c) = axes[c].z;
  }
  m.At(0, 3) = position.x;
  m.At(1, 3) = position.y;
  m.At(2, 3) = position.z;
  return m;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  // Dividing by 360 rather than 180 gives half the angle in radians: 90 degrees becomes tan(45) =
  // 1, so f = 1.
  const float f = 1.0f / std::tan(fovYDegrees * 3.14159265358979f / 360.0f);
  Matrix4 m;
  // The identity's 1 in the last corner must go, or w would be 1 - z instead of -z.
  m.M.fill(0.0f);
  m.At(0, 0) = f / aspect;
  m.At(1, 1) = f;
  m.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
  m.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
  m.At(3, 2) = -1.0f;
  return m;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  Matrix4 m;
  // With halfHeight 5 and aspect 2, x = 10 lands on 1.
  m.At(0, 0) = 1.0f / (halfHeight * aspect);
  m.At(1, 1) = 1.0f / halfHeight;
  m.At(2, 2) = -2.0f / (farPlane - nearPlane);
  m.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return m;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, col);
      r.At(row, col) = sum;
    }
  }
  return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
  const float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
  const float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
  const float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
  const float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
  // A point in the camera's own plane has w = 0 under Perspective and comes back undivided.
  return w != 0.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

}  // namespace klonkeroo
