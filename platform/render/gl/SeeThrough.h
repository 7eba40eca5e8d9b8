#pragma once
// Meshes whose colour is see-through (alpha below 1: glass and its shards): gathered apart from
// the opaque ones and drawn after them, blended, farthest first, so each pane tints what lies
// behind it, the sky and the nearer panes included. Instances of one mesh that follow one another
// in that order go out in one instanced draw, which keeps their order.

#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/gl/MeshBatch.h"

namespace klonkeroo::gl {

using SeeThroughList = std::vector<std::pair<MeshBatch*, MeshInstance>>;

// Puts `list` farthest from `eye` first (by the instances' origins; ties keep gathering order).
void SortFarthestFirst(SeeThroughList& list, const Vector3& eye);
// Draws the list in its order with the mesh program bound and blending set, empties it, and
// returns the draw calls made. Depth is tested, not written.
int DrawSeeThrough(SeeThroughList& list, const Vector3& eye);

}  // namespace klonkeroo::gl
