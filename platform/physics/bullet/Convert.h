#pragma once
// Private to the physics library: our math types to Bullet's and back. Both use the same
// component order and quaternion algebra, so the left-handed frame carries over unchanged.

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace klonkeroo::physics {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(q), ToBt(p));
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace klonkeroo::physics
