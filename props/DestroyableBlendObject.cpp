/*
 * Answers a blow from a bat or knife by setting one of three blend shapes to full and replacing
 * the body's velocity. The hit point's height against the centre picks the shape, and the line
 * from that point to the centre gives the direction.
 */
#include "props/DestroyableBlendObject.h"

#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "props/PropActions.h"

namespace klonkeroo {

namespace {

constexpr std::size_t kDentFromAbove = 0;
constexpr std::size_t kDentInMiddle = 1;
constexpr std::size_t kDentFromBelow = 2;
constexpr float kMiddleBand = 0.5f;  // metres above or below the centre that count as the middle
constexpr float kFullDent = 100.0f;
constexpr float kKnockSpeed = 50.0f;

}  // namespace

void DestroyableBlendObject::OnCollisionEnter(const Collision& collision) {
  if (collision.OtherObject == nullptr || !props::TaggedBatOrKnife(*collision.OtherObject)) return;
  // A collision without contacts falls back to the striker's own position.
  const Vector3 p = collision.Contacts.empty() ? collision.OtherObject->GetTransform().Position()
                                               : collision.Contacts.front().Point;
  Dent(p);
}

void DestroyableBlendObject::Dent(Vector3 p) {
  const Transform* center = _centerPoint.Get();
  const Vector3 c = center != nullptr ? center->Position() : GetTransform().Position();
  // With the centre at height 1, a hit at 1.3 is in the middle, 1.6 above and 0.4 below. A hit
  // exactly half a metre up already counts as above.
  const std::size_t shape = std::fabs(p.y - c.y) < kMiddleBand ? kDentInMiddle
                            : p.y > c.y                        ? kDentFromAbove
                                                               : kDentFromBelow;
  if (SkinnedMeshRenderer* mesh = _skinnedMesh.Get()) mesh->SetBlendShapeWeight(shape, kFullDent);
  Rigidbody* body = _rb.Get();
  if (body == nullptr) return;
  const Vector3 away = c - p;
  const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
  // A blow at the centre itself has no direction to knock the prop in.
  if (length > 0.0f) body->Velocity = away * (kKnockSpeed / length);
}

}  // namespace klonkeroo
