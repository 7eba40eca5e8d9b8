/*
 * Makes meshes from their names, as lists of vertices and triangle indices. Build picks the shape:
 * flat faces come from AddQuad, round bodies from Lathe, which turns a profile supplied by a
 * callback around the y axis. Names that are not basic shapes are passed on to the hand meshes and
 * then to the bat meshes.
 */
#include "platform/render/ProceduralMeshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/BatMeshes.h"
#include "platform/render/HandMeshes.h"

namespace klonkeroo {
namespace {

constexpr float kPi = 3.14159265358979f;

// u and v reach from the centre to the edges, so they are half the sides: lengths of 0.5 give a 1
// x 1 quad. Indices count from the vertices already in the mesh, which lets several quads share
// one mesh.
void AddQuad(MeshData& mesh, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.Vertices.size());
  const Vector3 corners[4] = {center - u - v, center + u - v, center + u + v, center - u + v};
  for (const Vector3& c : corners) mesh.Vertices.push_back({c, normal, {}, {}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.Indices.push_back(base + i);
}

// Has 24 vertices rather than 8, because the three faces that meet at a corner each need their own
// normal there.
MeshData Box() {
  MeshData mesh;
  const Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  for (int a = 0; a < 3; ++a) {
    const Vector3 n = axes[a];
    const Vector3 u = axes[(a + 1) % 3] * 0.5f;
    const Vector3 v = axes[(a + 2) % 3] * 0.5f;
    AddQuad(mesh, n * 0.5f, u, v, n);
    AddQuad(mesh, n * -0.5f, u, v, -n);
  }
  return mesh;
}

// Rings from the top (y up) down; each ring has `segments` + 1 vertices so seams close.
// `ringAt` gives the ring's centre height, radius and the normal's vertical part.
template <class RingAt>
MeshData Lathe(int rings, int segments, RingAt ringAt) {
  MeshData mesh;
  for (int r = 0; r <= rings; ++r) {
    float height = 0.0f, radius = 0.0f, normalY = 0.0f, normalXZ = 0.0f;
    ringAt(r, height, radius, normalY, normalXZ);
    for (int s = 0; s <= segments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 around{std::cos(a), 0.0f, std::sin(a)};
      mesh.Vertices.push_back({Vector3{around.x * radius, height, around.z * radius},
                               Vector3{around.x * normalXZ, normalY, around.z * normalXZ},
                               {},
                               {}});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a lies on the upper ring and b straight below it. With 16 segments the stride is 17, so r
      // = 1, s = 0 gives a = 17, b = 34 and the triangles 17, 34, 18 and 18, 34, 35.
      const std::uint32_t a = r * stride + s, b = a + stride;
      for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.Indices.push_back(i);
    }
  }
  return mesh;
}

MeshData Sphere(int rings = 12, int segments = 16) {
  return Lathe(rings, segments, [&](int r, float& h, float& radius, float& ny, float& nxz) {
    // Runs from 0 at the top to pi at the bottom; of 12 rings, number 6 is the equator. Ring 0 has
    // radius 0, so its vertices all meet at the pole.
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    ny = std::cos(polar);
    nxz = std::sin(polar);
    h = 0.5f * ny;
    radius = 0.5f * nxz;
  });
}

MeshData Capsule() {
  // Two hemispheres of radius 0.5 whose centres are 0.5 above and below the middle; twelve
  // segments around, so that vertices lie on the x and z extremes.
  constexpr int kHalf = 4;
  return Lathe(2 * kHalf + 1, 12, [&](int r, float& h, float& radius, float& ny, float& nxz) {
    const int cap = r <= kHalf ? r : r - 1;  // the extra ring is the cylinder's lower edge
    const float polar = kPi * static_cast<float>(cap) / static_cast<float>(2 * kHalf);
    ny = std::cos(polar);
    nxz = std::sin(polar);
    radius = 0.5f * nxz;
    // Rings 4 and 5 both use cap 4, at full radius, but sit at 0.5 and -0.5, which makes the
    // straight wall between them. Ring 0 comes out at 1 and ring 9 at -1.
    h = 0.5f * ny + (r <= kHalf ? 0.5f : -0.5f);
  });
}

MeshData Cylinder() {
  MeshData mesh = Lathe(1, 16, [](int r, float& h, float& radius, float& ny, float& nxz) {
    h = r == 0 ? 1.0f : -1.0f;
    radius = 0.5f;
    ny = 0.0f;
    nxz = 1.0f;
  });
  // Caps: a fan around a centre vertex at each end.
  for (const float y : {1.0f, -1.0f}) {
    // The caps cannot reuse the wall's rim vertices, whose normals point sideways.
    const auto center = static_cast<std::uint32_t>(mesh.Vertices.size());
    const Vector3 n{0.0f, y, 0.0f};
    mesh.Vertices.push_back({Vector3{0.0f, y, 0.0f}, n, {}, {}});
    for (int s = 0; s <= 16; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / 16.0f;
      mesh.Vertices.push_back({Vector3{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {}, {}});
      if (s > 0) {
        const auto i = static_cast<std::uint32_t>(s);
        // Joins the centre, the previous rim vertex and the one just added, which is why s = 0
        // adds no triangle. On the first cap center is 34, after the wall's two rings of 17, so
        // its first triangle is 34, 35, 36.
        for (std::uint32_t k : {center, center + i, center + i + 1}) mesh.Indices.push_back(k);
      }
    }
  }
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  AddQuad(mesh, Vector3::Zero(), Vector3::Right() * 5.0f, Vector3::Forward() * 5.0f, Vector3::Up());
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  AddQuad(mesh, Vector3::Zero(), Vector3::Right() * 0.5f, Vector3::Up() * 0.5f, Vector3::Back());
  return mesh;
}

MeshData BlendSphere() {
  MeshData mesh = Sphere(16, 24);
  for (MeshVertex& v : mesh.Vertices) {
    // Squash: half as tall and a quarter wider, as a hit flattens it.
    v.Shape0 = Vector3{v.Position.x * 0.25f, -v.Position.y * 0.5f, v.Position.z * 0.25f};
    // Dent: the front (-z, towards the one who hits) pushed in, most at its middle.
    const float front = std::max(0.0f, -v.Normal.z);
    // The square keeps the dent near the middle: a vertex facing straight forward moves 0.3, one
    // whose normal is 60 degrees off only 0.075.
    v.Shape1 = Vector3{0.0f, 0.0f, 0.3f * front * front};
  }
  return mesh;
}

}  // namespace

const std::vector<std::string_view>& ProceduralMeshes::Names() {
  static const std::vector<std::string_view> names = [] {
    // The list holds views, not copies, so the text behind the hand and bat names must live as
    // long as the program.
    std::vector<std::string_view> all = {"Box",   "Sphere", "Capsule",    "Cylinder",
                                         "Plane", "Quad",   "BlendSphere"};
    for (std::string_view name : HandMeshes::Names()) all.push_back(name);
    for (std::string_view name : BatMeshes::Names()) all.push_back(name);
    return all;
  }();
  return names;
}

// A new basic shape needs a branch here and an entry in Names().
std::optional<MeshData> ProceduralMeshes::Build(std::string_view name) {
  if (name == "Box") return Box();
  if (name == "Sphere") return Sphere();
  if (name == "Capsule") return Capsule();
  if (name == "Cylinder") return Cylinder();
  if (name == "Plane") return Plane();
  if (name == "Quad") return Quad();
  if (name == "BlendSphere") return BlendSphere();
  if (auto hands = HandMeshes::Build(name)) return hands;
  return BatMeshes::Build(name);
}

}  // namespace klonkeroo
