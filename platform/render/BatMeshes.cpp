#include "platform/render/BatMeshes.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace klonkeroo {
namespace {

constexpr float kPi = 3.14159265358979f;

using Profile = std::vector<ProfileRing>;

// A turned wooden bat: a knob, a thin handle, a long taper and a barrel with a rounded end.
Profile Wood() {
  return {{0.0f, 0.020f},   {0.006f, 0.026f}, {0.018f, 0.026f}, {0.026f, 0.017f},
          {0.32f, 0.0175f}, {0.46f, 0.022f},  {0.60f, 0.031f},  {0.72f, 0.036f},
          {0.98f, 0.038f},  {1.02f, 0.033f},  {1.04f, 0.022f},  {1.05f, 0.0f}};
}

// A metal bat: a flared knob, a taped handle, a sharp taper and a flat end cap with a lip.
Profile Aluminium() {
  return {{0.0f, 0.024f},   {0.012f, 0.030f}, {0.024f, 0.022f}, {0.034f, 0.018f},
          {0.30f, 0.018f},  {0.36f, 0.019f},  {0.54f, 0.036f},  {1.02f, 0.036f},
          {1.025f, 0.038f}, {1.04f, 0.038f},  {1.045f, 0.030f}, {1.045f, 0.0f}};
}

// A slim glowing tube with raised rings along the barrel.
Profile Neon() {
  Profile p = {{0.0f, 0.022f}, {0.014f, 0.022f}, {0.02f, 0.016f}, {0.38f, 0.016f}, {0.56f, 0.030f}};
  for (int ring = 0; ring < 5; ++ring) {
    const float y = 0.62f + 0.085f * static_cast<float>(ring);
    p.push_back({y, 0.031f});
    p.push_back({y + 0.01f, 0.039f});
    p.push_back({y + 0.03f, 0.039f});
    p.push_back({y + 0.04f, 0.031f});
  }
  p.push_back({1.05f, 0.031f});
  p.push_back({1.05f, 0.0f});
  return p;
}

// A short, fat slugger: a barrel that swells well past the others.
Profile Slugger() {
  return {{0.0f, 0.022f},  {0.008f, 0.028f}, {0.02f, 0.02f},  {0.28f, 0.019f},
          {0.42f, 0.028f}, {0.58f, 0.045f},  {0.80f, 0.052f}, {0.95f, 0.05f},
          {1.0f, 0.042f},  {1.03f, 0.026f},  {1.04f, 0.0f}};
}

// The aluminium bat with grooves cut round its barrel.
Profile Grooved() {
  Profile p = Aluminium();
  Profile grooved;
  for (const ProfileRing& ring : p) {
    if (ring.Height > 0.6f && ring.Height < 1.0f) continue;
    grooved.push_back(ring);
    if (ring.Height == 0.54f) {
      for (int g = 0; g < 7; ++g) {
        const float y = 0.6f + 0.055f * static_cast<float>(g);
        grooved.push_back({y, 0.036f});
        grooved.push_back({y + 0.006f, 0.031f});
        grooved.push_back({y + 0.016f, 0.031f});
        grooved.push_back({y + 0.022f, 0.036f});
      }
    }
  }
  return grooved;
}

// A rough club of rock: the barrel's radius rises and falls in lumps.
Profile Lumpy() {
  Profile p = {{0.0f, 0.024f}, {0.01f, 0.028f}, {0.024f, 0.019f}, {0.34f, 0.019f}};
  for (int i = 0; i <= 14; ++i) {
    const float f = static_cast<float>(i) / 14.0f;
    const float y = 0.40f + 0.62f * f;
    const float swell = 0.022f + 0.02f * std::sqrt(f);
    p.push_back({y, swell + 0.006f * std::sin(11.0f * f + 0.6f) * (i % 2 == 0 ? 1.0f : -0.6f)});
  }
  p.push_back({1.04f, 0.02f});
  p.push_back({1.05f, 0.0f});
  return p;
}

MeshData Lathed(const Profile& profile, int sides, bool flat = false) {
  MeshData mesh;
  MeshBuilder(mesh).Lathe(profile, sides, flat);
  return mesh;
}

// Steel spikes in staggered rings round the barrel of the wooden bat.
MeshData Spikes() {
  MeshData mesh;
  MeshBuilder builder(mesh);
  for (int ring = 0; ring < 4; ++ring) {
    const float y = 0.70f + 0.09f * static_cast<float>(ring);
    for (int s = 0; s < 6; ++s) {
      const float a =
          2.0f * kPi * (static_cast<float>(s) + 0.5f * static_cast<float>(ring % 2)) / 6.0f;
      const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
      const Vector3 base = out * 0.032f + Vector3{0.0f, y, 0.0f};
      builder.Cone(base, base + out * 0.04f, 0.008f, 8);
    }
  }
  return mesh;
}

// Round studs set into the barrel in a grid.
MeshData Studs() {
  MeshData mesh;
  MeshBuilder builder(mesh);
  for (int ring = 0; ring < 6; ++ring) {
    const float y = 0.66f + 0.06f * static_cast<float>(ring);
    for (int s = 0; s < 8; ++s) {
      const float a =
          2.0f * kPi * (static_cast<float>(s) + 0.5f * static_cast<float>(ring % 2)) / 8.0f;
      const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
      const Vector3 across{-out.z, 0.0f, out.x};
      builder.Ellipsoid(out * 0.036f + Vector3{0.0f, y, 0.0f}, out * 0.008f, Vector3::Up() * 0.011f,
                        across * 0.011f, 4, 8);
    }
  }
  return mesh;
}

// The ribbon a swing leaves, for the pictures of the trail skins: an arch in the bat's x-y
// plane (facing the player), wide at its head and running out to nothing at its tail.
MeshData SwingRibbon() {
  MeshData mesh;
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(kSteps);
    const float a = kPi * (0.15f + 0.7f * f);
    const Vector3 out{std::cos(a), std::sin(a), 0.0f};
    const float width = 0.14f * f * f;
    for (const float edge : {0.5f - width, 0.5f}) {
      mesh.Vertices.push_back({out * edge, Vector3::Back(), {}, {}});
    }
    if (i > 0) {
      const auto b = static_cast<std::uint32_t>(2 * i);
      for (std::uint32_t k : {b - 2, b - 1, b, b, b - 1, b + 1}) mesh.Indices.push_back(k);
    }
  }
  return mesh;
}

}  // namespace

const std::vector<std::string_view>& BatMeshes::Names() {
  static const std::vector<std::string_view> names = {
      "WoodBat",    "AluminiumBat", "NeonBat",   "SluggerBat", "GroovedBat",
      "CrystalBat", "LumpyBat",     "BatSpikes", "BatStuds",   "SwingRibbon"};
  return names;
}

std::optional<MeshData> BatMeshes::Build(std::string_view name) {
  if (name == "WoodBat") return Lathed(Wood(), 16);
  if (name == "AluminiumBat") return Lathed(Aluminium(), 20);
  if (name == "NeonBat") return Lathed(Neon(), 16);
  if (name == "SluggerBat") return Lathed(Slugger(), 18);
  if (name == "GroovedBat") return Lathed(Grooved(), 20);
  // Cut with six faces and lit face by face, like a gem.
  if (name == "CrystalBat") return Lathed(Aluminium(), 6, true);
  if (name == "LumpyBat") return Lathed(Lumpy(), 9, true);
  if (name == "BatSpikes") return Spikes();
  if (name == "BatStuds") return Studs();
  if (name == "SwingRibbon") return SwingRibbon();
  return std::nullopt;
}

}  // namespace klonkeroo
