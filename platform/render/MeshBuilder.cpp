/*
 * Turns simple shape descriptions into vertices and triangle indices appended to one mesh. Add and
 * Indices do the appending, and the index Add returns, or the vertex count taken beforehand,
 * offsets a new piece past what the mesh already holds. Tube and Lathe sweep rings of points and
 * join neighbouring rings with two triangles per side, then close the ends through Cap. Flat faces
 * and cones go through Triangle, which shares no vertices between faces, so their edges stay hard.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace klonkeroo {
namespace {

constexpr float kPi = 3.14159265358979f;

// Vectors too short to have a usable direction give the fallback, which avoids a division by zero
// when points coincide.
Vector3 Unit(Vector3 v, Vector3 fallback) {
  const float length = v.Magnitude();
  return length > 1e-6f ? v / length : fallback;
}

std::uint32_t Add(MeshData& mesh, Vector3 position, Vector3 normal) {
  mesh.Vertices.push_back({position, Unit(normal, Vector3::Up()), {}, {}});
  return static_cast<std::uint32_t>(mesh.Vertices.size() - 1);
}

void Indices(MeshData& mesh, std::initializer_list<std::uint32_t> indices) {
  mesh.Indices.insert(mesh.Indices.end(), indices);
}

}  // namespace

Vector3 Perpendicular(Vector3 direction) {
  // The cross product shrinks to nothing as its inputs become parallel, so a nearly vertical
  // direction is crossed with Right instead of Up.
  const Vector3 other = std::fabs(direction.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  return Unit(Vector3::Cross(direction, other), Vector3::Right());
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 normal = Vector3::Cross(b - a, c - a);
  const std::uint32_t i = Add(_mesh, a, normal);
  Add(_mesh, b, normal);
  Add(_mesh, c, normal);
  Indices(_mesh, {i, i + 1, i + 2});
}

void MeshBuilder::Cap(Vector3 center, Vector3 normal, const std::vector<Vector3>& rim) {
  // The rim is added again with the cap's normal, since the side wall's vertices at the same
  // places carry different ones. The triangles fan out from the middle, and the modulo joins the
  // last rim point to the first.
  const std::uint32_t middle = Add(_mesh, center, normal);
  for (const Vector3& p : rim) Add(_mesh, p, normal);
  const auto count = static_cast<std::uint32_t>(rim.size());
  for (std::uint32_t s = 0; s < count; ++s)
    Indices(_mesh, {middle, middle + 1 + s, middle + 1 + (s + 1) % count});
}

void MeshBuilder::Tube(const std::vector<TubePoint>& points, int sides, bool flat) {
  if (points.size() < 2 || sides < 3) return;
  // A frame carried along the line (each step turns the previous side vector as little as it
  // can), so that a curled finger does not twist.
  std::vector<std::vector<Vector3>> rings;
  std::vector<std::vector<Vector3>> normals;
  Vector3 side{};
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The tangent at an inner point runs from its previous to its next neighbour, which splits the
    // bend between the two segments. At the ends the clamped index leaves just the one adjoining
    // segment.
    const Vector3 ahead = points[std::min(i + 1, points.size() - 1)].Center;
    const Vector3 behind = points[i == 0 ? 0 : i - 1].Center;
    const Vector3 tangent = Unit(ahead - behind, Vector3::Up());
    // Removing the part of the old side vector that lies along the new tangent puts it back at
    // right angles. Picking a fresh perpendicular at each point could jump round the tube and
    // twist the wall. It is used only for the first ring, or when the old vector has turned
    // parallel to the tangent.
    side = i == 0 ? Perpendicular(tangent)
                  : Unit(side - tangent * Vector3::Dot(side, tangent), Perpendicular(tangent));
    const Vector3 other = Vector3::Cross(tangent, side);
    std::vector<Vector3> ring, ringNormals;
    for (int s = 0; s < sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const Vector3 out = side * std::cos(a) + other * std::sin(a);
      ring.push_back(points[i].Center + out * points[i].Radius);
      // The smooth normal points straight out from the centre line and ignores changes of radius;
      // Lathe does allow for them.
      ringNormals.push_back(out);
    }
    rings.push_back(std::move(ring));
    normals.push_back(std::move(ringNormals));
  }
  const auto n = static_cast<std::size_t>(sides);
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::size_t s = 0; s < n; ++s) {
      const std::size_t t = (s + 1) % n;
      if (flat) {
        Triangle(rings[r][s], rings[r + 1][s], rings[r][t]);
        Triangle(rings[r][t], rings[r + 1][s], rings[r + 1][t]);
        continue;
      }
      // Four vertices per quad, none shared with its neighbours: 11 points with 10 sides give 10 *
      // 10 * 4 = 400 for the wall, and the two caps add 11 each.
      const std::uint32_t a = Add(_mesh, rings[r][s], normals[r][s]);
      const std::uint32_t b = Add(_mesh, rings[r + 1][s], normals[r + 1][s]);
      const std::uint32_t c = Add(_mesh, rings[r][t], normals[r][t]);
      const std::uint32_t d = Add(_mesh, rings[r + 1][t], normals[r + 1][t]);
      Indices(_mesh, {a, b, c, c, b, d});
    }
  }
  Cap(points.front().Center, Unit(points.front().Center - points[1].Center, Vector3::Down()),
      rings.front());
  Cap(points.back().Center,
      Unit(points.back().Center - points[points.size() - 2].Center, Vector3::Up()), rings.back());
}

void MeshBuilder::Ellipsoid(Vector3 center, Vector3 u, Vector3 v, Vector3 w, int rings, int sides) {
  const float lu = u.Magnitude(), lv = v.Magnitude(), lw = w.Magnitude();
  // A zero radius would divide by zero in the normal below, so nothing is added.
  if (lu <= 0.0f || lv <= 0.0f || lw <= 0.0f) return;
  const auto base = static_cast<std::uint32_t>(_mesh.Vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float polar = kPi * static_cast<float>(r) / static_cast<float>(rings);
    // The loop includes s == sides, repeating the first column at the seam. A row therefore has
    // sides + 1 vertices, and s + 1 below needs no wrapping.
    for (int s = 0; s <= sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const float cu = std::sin(polar) * std::cos(a), cv = std::cos(polar),
                  cw = std::sin(polar) * std::sin(a);
      // The normal of a stretched sphere: each axis' part divided by that axis' length.
      const Vector3 normal = u * (cu / (lu * lu)) + v * (cv / (lv * lv)) + w * (cw / (lw * lw));
      Add(_mesh, center + u * cu + v * cv + w * cw, normal);
    }
  }
  const auto stride = static_cast<std::uint32_t>(sides + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
      const std::uint32_t a = base + r * stride + s, b = a + stride;
      Indices(_mesh, {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

void MeshBuilder::Lathe(const std::vector<ProfileRing>& rings, int sides, bool flat) {
  std::vector<TubePoint> points;
  for (const ProfileRing& ring : rings)
    points.push_back({Vector3{0.0f, ring.Height, 0.0f}, ring.Radius});
  if (flat) {
    Tube(points, sides, true);
    return;
  }
  // Smooth normals that lean with the profile's slope, so a taper catches the light.
  if (rings.size() < 2 || sides < 3) return;
  const auto base = static_cast<std::uint32_t>(_mesh.Vertices.size());
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const ProfileRing& below = rings[r == 0 ? 0 : r - 1];
    const ProfileRing& above = rings[std::min(r + 1, rings.size() - 1)];
    // The normal is the profile's direction turned by a right angle. From radius 0.03 to 0.02 over
    // a height of 0.1, slope is 0.01 and rise 0.1, so it tips slightly upwards. Rings must run
    // bottom to top: a negative rise would point it inwards.
    const float slope = (below.Radius - above.Radius);
    const float rise = above.Height - below.Height;
    for (int s = 0; s <= sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
      Add(_mesh, Vector3{0.0f, rings[r].Height, 0.0f} + out * rings[r].Radius,
          out * rise + Vector3::Up() * slope);
    }
  }
  const auto stride = static_cast<std::uint32_t>(sides + 1);
  for (std::uint32_t r = 0; r + 1 < static_cast<std::uint32_t>(rings.size()); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
      const std::uint32_t a = base + r * stride + s, b = a + stride;
      Indices(_mesh, {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  for (const bool top : {false, true}) {
    const ProfileRing& end = top ? rings.back() : rings.front();
    std::vector<Vector3> rim;
    // Stops before sides, unlike the wall, because Cap closes the circle itself.
    for (int s = 0; s < sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      rim.push_back(Vector3{std::cos(a) * end.Radius, end.Height, std::sin(a) * end.Radius});
    }
    Cap(Vector3{0.0f, end.Height, 0.0f}, top ? Vector3::Up() : Vector3::Down(), rim);
  }
}

void MeshBuilder::Cone(Vector3 base, Vector3 tip, float radius, int sides) {
  const Vector3 axis = Unit(tip - base, Vector3::Up());
  const Vector3 side = Perpendicular(axis);
  const Vector3 other = Vector3::Cross(axis, side);
  std::vector<Vector3> rim;
  for (int s = 0; s < sides; ++s) {
    const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
    rim.push_back(base + (side * std::cos(a) + other * std::sin(a)) * radius);
  }
  // The tip is added afresh for each face, so it carries each face's own normal.
  for (std::size_t s = 0; s < rim.size(); ++s) Triangle(rim[s], tip, rim[(s + 1) % rim.size()]);
  Cap(base, -axis, rim);
}

}  // namespace klonkeroo
