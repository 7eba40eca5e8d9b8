/*
 * Sorts the gathered see-through instances by distance and feeds them through their batches in
 * that order, since blending depends on it.
 */
#include "platform/render/gl/SeeThrough.h"

#include <algorithm>

#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

namespace {

float SquaredDistance(const MeshInstance& instance, const Vector3& eye) {
  // Elements 12 to 14 of the column-major matrix are its translation.
  const float dx = instance.Model[12] - eye.x;
  const float dy = instance.Model[13] - eye.y;
  const float dz = instance.Model[14] - eye.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void SortFarthestFirst(SeeThroughList& list, const Vector3& eye) {
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    return SquaredDistance(a.second, eye) > SquaredDistance(b.second, eye);
  });
}

int DrawSeeThrough(SeeThroughList& list, const Vector3& eye) {
  if (list.empty()) return 0;
  SortFarthestFirst(list, eye);
  glDepthMask(GL_FALSE);
  int calls = 0;
  for (std::size_t i = 0; i < list.size();) {
    MeshBatch* batch = list[i].first;
    // Only neighbours share a draw: A, A, B, A takes three, because pulling the last A forward
    // would break the order.
    for (; i < list.size() && list[i].first == batch; ++i)
      batch->Instances().push_back(list[i].second);
    calls += batch->Draw();
  }
  glDepthMask(GL_TRUE);
  list.clear();
  return calls;
}

}  // namespace klonkeroo::gl
