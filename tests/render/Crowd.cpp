/*
 * Fills a world with a repeatable scene for drawing: rows of figures, a grid of tilted shards, one
 * playing effect and a small HUD. Positions and angles come from the loop counters alone, so equal
 * counts give an equal scene. Bones share one mesh name and material, and shards share another,
 * which is what lets the batching test expect so few draw calls. It makes no camera; the caller
 * provides one.
 */
#include "tests/render/Crowd.h"

#include <memory>
#include <string>

#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace klonkeroo::test {
namespace {

// Bone placements of one figure, relative to its root: pelvis, spine, chest, head, two arms of
// three and two legs of two... fifteen in all.
struct Bone {
  Vector3 Position;
  Vector3 Scale;
};
// The capsule mesh is 1 wide and 2 tall at scale one, so a y scale is half the height of the bone:
// the first entry is 0.35 wide and 0.3 tall. Limbs come in pairs mirrored in x, and the last entry
// is a flat piece at ground level.
constexpr Bone kBones[15] = {
    {{0, 1.0f, 0}, {0.35f, 0.15f, 0.35f}},       {{0, 1.25f, 0}, {0.33f, 0.12f, 0.33f}},
    {{0, 1.5f, 0}, {0.4f, 0.15f, 0.4f}},         {{0, 1.85f, 0}, {0.25f, 0.12f, 0.25f}},
    {{-0.35f, 1.55f, 0}, {0.12f, 0.15f, 0.12f}}, {{-0.35f, 1.3f, 0}, {0.11f, 0.14f, 0.11f}},
    {{-0.35f, 1.08f, 0}, {0.1f, 0.06f, 0.1f}},   {{0.35f, 1.55f, 0}, {0.12f, 0.15f, 0.12f}},
    {{0.35f, 1.3f, 0}, {0.11f, 0.14f, 0.11f}},   {{0.35f, 1.08f, 0}, {0.1f, 0.06f, 0.1f}},
    {{-0.13f, 0.7f, 0}, {0.15f, 0.2f, 0.15f}},   {{-0.13f, 0.3f, 0}, {0.13f, 0.2f, 0.13f}},
    {{0.13f, 0.7f, 0}, {0.15f, 0.2f, 0.15f}},    {{0.13f, 0.3f, 0}, {0.13f, 0.2f, 0.13f}},
    {{0, 0.05f, 0.05f}, {0.3f, 0.05f, 0.2f}},
};

}  // namespace

void BuildCrowd(World& world, int figures, int shards) {
  auto skin = std::make_shared<Material>("Crowd skin");
  skin->SetColor({0.2f, 0.4f, 0.9f, 1});
  auto glass = std::make_shared<Material>("Crowd glass");
  glass->SetColor({0.8f, 0.9f, 1.0f, 1});
  for (int f = 0; f < figures; ++f) {
    GameObject& root = world.CreateObject("Figure " + std::to_string(f));
    // Eight figures to a row, centred on x = 0, with rows 2 apart. The integer division picks the
    // row: figure 10 is in column 2 of row 1 and stands at (-1.5, 0, 2).
    root.GetTransform().SetPosition(
        {static_cast<float>(f % 8) - 3.5f, 0, static_cast<float>(f / 8) * 2.0f});
    for (const Bone& bone : kBones) {
      GameObject& part = world.CreateObject("Bone", &root.GetTransform());
      part.GetTransform().SetLocalPosition(bone.Position);
      part.GetTransform().SetLocalScale(bone.Scale);
      auto& renderer = part.AddComponent<MeshRenderer>();
      renderer.Mesh = "Capsule";
      renderer.SetSharedMaterial(skin);
    }
  }
  for (int s = 0; s < shards; ++s) {
    GameObject& shard = world.CreateObject("Shard");
    // Ten shards to a row, in front of the figures: shard 23 is in column 3 of row 2, at about
    // (-0.9, 3.1, -2).
    shard.GetTransform().SetPosition(
        {static_cast<float>(s % 10) * 0.7f - 3.0f, 2.5f + static_cast<float>(s / 10) * 0.3f, -2});
    // The two different factors give neighbouring shards different tilts; the angles are not
    // wrapped, so they run past 360.
    shard.GetTransform().SetEulerAngles(
        {static_cast<float>(s) * 17.0f, static_cast<float>(s) * 29.0f, 0});
    shard.GetTransform().SetLocalScale({0.2f, 0.05f, 0.15f});
    auto& renderer = shard.AddComponent<MeshRenderer>();
    renderer.Mesh = "Box";
    renderer.SetSharedMaterial(glass);
  }
  GameObject& fx = world.CreateObject("Hit");
  fx.GetTransform().SetPosition({0, 2, 0});
  fx.AddComponent<ParticleSystem>().Play();

  GameObject& hud = world.CreateObject("Hud");
  hud.AddComponent<Canvas>();
  const auto rect = [&](const char* name, Vector2 center, Vector2 size) -> GameObject& {
    GameObject& o = world.CreateObject(name, &hud.GetTransform());
    auto& r = o.AddComponent<RectTransform>();
    // Both anchors sit in the same corner, so the positions below are canvas units counted from
    // that corner. The new object is returned so that the caller can add the graphic it needs.
    r.AnchorMin = r.AnchorMax = {0, 0};
    r.AnchoredPosition = center;
    r.SizeDelta = size;
    return o;
  };
  rect("Progress", {540, 1800}, {800, 40}).AddComponent<Image>().SetFillAmount(0.4f);
  rect("Level", {540, 1700}, {400, 100}).AddComponent<Text>().SetText("Level 12");
  rect("Money", {900, 1860}, {300, 80}).AddComponent<Text>().SetText("1250");
  rect("Pause", {100, 1840}, {120, 120}).AddComponent<Image>().Color = {1, 1, 1, 0.8f};
}

}  // namespace klonkeroo::test
