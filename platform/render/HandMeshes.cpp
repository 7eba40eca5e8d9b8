#include "platform/render/HandMeshes.h"

#include <cmath>

#include "platform/render/MeshBuilder.h"

namespace klonkeroo {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHandle = 0.0175f;  // the handle's radius

enum class Build { Bare, Glove, Mitt, Metal, Crystal };

struct HandPose {
  float Height;     // the hand's middle along the handle
  float PalmAngle;  // where the palm sits around the handle, radians from +x towards +z
  Vector3 Forearm;  // where the forearm runs, from the wrist
};

// Both hands as a right-handed batter holds the bat: the upper hand's forearm runs down past
// the lower hand, the lower one's off to the left. Directions are in the bat's frame.
const HandPose kHands[2] = {
    {0.060f, 2.89f, Vector3{-0.894f, -0.384f, 0.229f}.Normalized()},
    {0.148f, 0.75f, Vector3{0.002f, -0.899f, 0.439f}.Normalized()},
};

Vector3 Around(float angle) {
  return {std::cos(angle), 0.0f, std::sin(angle)};
}

Vector3 PalmCenter(const HandPose& hand, float out) {
  return Around(hand.PalmAngle) * (kHandle + out) + Vector3{0.0f, hand.Height, 0.0f};
}

// The line of the wrist and forearm, `s` metres from the middle of the palm: out from the
// handle first (the wrist cocks), then along the forearm.
Vector3 ArmPoint(const HandPose& hand, float s) {
  constexpr float kBend = 0.05f;
  const Vector3 bend = (Around(hand.PalmAngle) + Vector3{0.0f, -0.35f, 0.0f}).Normalized();
  const Vector3 start = PalmCenter(hand, 0.012f);
  if (s <= kBend) return start + bend * s;
  return start + bend * kBend + hand.Forearm * (s - kBend);
}

float ArmRadius(float s) {
  // Slim at the wrist, fuller towards the elbow.
  if (s < 0.04f) return 0.021f - 0.025f * s;
  return std::min(0.034f, 0.020f + 0.055f * (s - 0.04f));
}

std::vector<TubePoint> ArmLine(const HandPose& hand, float from, float to, float extra, int steps) {
  std::vector<TubePoint> points;
  for (int i = 0; i <= steps; ++i) {
    const float s = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({ArmPoint(hand, s), ArmRadius(s) + extra});
  }
  return points;
}

// A finger curled round the handle from its knuckle, `sweep` radians, its tip a little thinner.
std::vector<TubePoint> FingerLine(const HandPose& hand, float height, float radius, float sweep,
                                  int steps) {
  std::vector<TubePoint> points;
  const float start = hand.PalmAngle + 0.55f;
  for (int i = 0; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    // The knuckle stands off the handle; the rest lies on it.
    const float lift = 0.010f * (1.0f - f) * (1.0f - f);
    points.push_back(
        {Around(start + sweep * f) * (kHandle + radius + lift) + Vector3{0.0f, height, 0.0f},
         radius * (1.0f - 0.22f * f)});
  }
  return points;
}

// The thumb wraps the other way, over the top of the fingers.
std::vector<TubePoint> ThumbLine(const HandPose& hand, float radius, int steps) {
  std::vector<TubePoint> points;
  for (int i = 0; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    const float angle = hand.PalmAngle - 0.2f - 1.9f * f;
    points.push_back({Around(angle) * (kHandle + radius + 0.006f * (1.0f - f)) +
                          Vector3{0.0f, hand.Height + 0.036f + 0.006f * f, 0.0f},
                      radius * (1.0f - 0.2f * f)});
  }
  return points;
}

void AddHand(MeshBuilder& b, const HandPose& hand, Build build) {
  const Vector3 out = Around(hand.PalmAngle);
  const Vector3 along = Vector3::Up();
  const Vector3 across = Vector3::Cross(along, out);
  const float pad = build == Build::Glove ? 0.003f : 0.0f;
  if (build == Build::Mitt) {
    // One padded fist round the grip and a thumb pressed to it.
    b.Ellipsoid(Vector3{0.0f, hand.Height, 0.0f} + out * 0.008f, out * 0.046f, along * 0.05f,
                across * 0.047f, 10, 16);
    b.Ellipsoid(PalmCenter(hand, 0.01f) + Vector3{0.0f, 0.03f, 0.0f} - across * 0.03f, out * 0.02f,
                along * 0.03f, across * 0.018f, 6, 10);
  } else {
    // The palm and the back of the hand between the wrist and the knuckles.
    const bool metal = build == Build::Metal;
    if (metal) {
      b.Tube({{PalmCenter(hand, 0.014f) - along * 0.042f, 0.026f},
              {PalmCenter(hand, 0.014f) + along * 0.042f, 0.026f}},
             4, true);
    } else {
      b.Ellipsoid(PalmCenter(hand, 0.014f + pad), out * (0.017f + pad), along * (0.045f + pad),
                  across * (0.033f + pad), build == Build::Crystal ? 4 : 8,
                  build == Build::Crystal ? 6 : 12);
    }
    const float sweeps[4] = {3.7f, 4.3f, 4.0f, 3.4f};
    for (int f = 0; f < 4; ++f) {
      const float height = hand.Height + 0.031f - 0.021f * static_cast<float>(f);
      const float radius = (f == 3 ? 0.0095f : 0.0108f) + pad;
      if (metal) {
        // Three plated joints with gaps between, like a machine's.
        const std::vector<TubePoint> line = FingerLine(hand, height, radius, sweeps[f], 9);
        for (std::size_t j = 0; j + 3 < line.size() + 1; j += 3) {
          b.Tube({line[j], line[std::min(j + 2, line.size() - 1)]}, 4, true);
        }
      } else if (build == Build::Crystal) {
        b.Tube(FingerLine(hand, height, radius, sweeps[f], 5), 5, true);
      } else {
        b.Tube(FingerLine(hand, height, radius, sweeps[f], 10), 10);
      }
    }
    const int sides = metal ? 4 : build == Build::Crystal ? 5 : 10;
    b.Tube(ThumbLine(hand, 0.0105f + pad, metal || build == Build::Crystal ? 4 : 8), sides,
           metal || build == Build::Crystal);
  }
  // The wrist; the forearm above it is its own mesh (a glove ends at the wrist).
  const bool faceted = build == Build::Metal || build == Build::Crystal;
  b.Tube(
      ArmLine(hand, 0.0f, 0.07f, build == Build::Mitt || build == Build::Glove ? 0.003f : 0.0f, 3),
      faceted ? 6 : 12, faceted);
}

MeshData Hands(Build build) {
  MeshData mesh;
  MeshBuilder builder(mesh);
  for (const HandPose& hand : kHands) AddHand(builder, hand, build);
  return mesh;
}

// A stretch of both arms, `extra` thicker than the arm itself: the forearms, a band round each
// wrist, the sleeves.
MeshData Arms(float from, float to, float extra, int sides = 14, bool flat = false) {
  MeshData mesh;
  MeshBuilder builder(mesh);
  for (const HandPose& hand : kHands) builder.Tube(ArmLine(hand, from, to, extra, 6), sides, flat);
  return mesh;
}

}  // namespace

const std::vector<std::string_view>& HandMeshes::Names() {
  static const std::vector<std::string_view> names = {
      "HandsBare", "HandsGlove",      "HandsMitt", "HandsMetal", "HandsCrystal",
      "Forearms",  "ForearmsFaceted", "HandCuffs", "MittCuffs",  "Sleeves"};
  return names;
}

std::optional<MeshData> HandMeshes::Build(std::string_view name) {
  if (name == "HandsBare") return Hands(Build::Bare);
  if (name == "HandsGlove") return Hands(Build::Glove);
  if (name == "HandsMitt") return Hands(Build::Mitt);
  if (name == "HandsMetal") return Hands(Build::Metal);
  if (name == "HandsCrystal") return Hands(Build::Crystal);
  if (name == "Forearms") return Arms(0.05f, 0.30f, 0.0f, 12);
  if (name == "ForearmsFaceted") return Arms(0.05f, 0.30f, 0.0f, 6, true);
  if (name == "HandCuffs") return Arms(0.035f, 0.085f, 0.008f);
  if (name == "MittCuffs") return Arms(0.03f, 0.11f, 0.012f);
  if (name == "Sleeves") return Arms(0.2f, 0.5f, 0.012f);
  return std::nullopt;
}

}  // namespace klonkeroo
