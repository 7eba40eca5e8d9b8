#pragma once
// Pieces that the shaped meshes (hands, bats) are put together from: tubes swept along a line of
// points, ellipsoids, lathed profiles and cones. Every piece is appended to one MeshData, so a
// whole hand or bat is still one mesh and one instanced draw.

#include <vector>

#include "platform/render/ProceduralMeshes.h"

namespace klonkeroo {

struct TubePoint {
  Vector3 Center;
  float Radius = 0.0f;
};

struct ProfileRing {
  float Height = 0.0f;  // along y
  float Radius = 0.0f;
};

class MeshBuilder {
 public:
  explicit MeshBuilder(MeshData& mesh) : _mesh(mesh) {}

  // A tube through `points` (two or more) with `sides` around; both ends closed by a cap at the
  // end point's centre. `flat` gives each face its own normal (cut stone, metal plates).
  void Tube(const std::vector<TubePoint>& points, int sides, bool flat = false);
  // An ellipsoid whose three radii lie along `u`, `v` and `w` (at right angles).
  void Ellipsoid(Vector3 center, Vector3 u, Vector3 v, Vector3 w, int rings = 8, int sides = 12);
  // A solid of revolution about y, bottom ring first; the ends are capped.
  void Lathe(const std::vector<ProfileRing>& rings, int sides, bool flat = false);
  // A cone from a disc of `radius` at `base` to the point `tip`.
  void Cone(Vector3 base, Vector3 tip, float radius, int sides);

 private:
  void Cap(Vector3 center, Vector3 normal, const std::vector<Vector3>& rim);
  void Triangle(Vector3 a, Vector3 b, Vector3 c);
  MeshData& _mesh;
};

// Any unit vector at right angles to the unit `direction`.
Vector3 Perpendicular(Vector3 direction);

}  // namespace klonkeroo
