/*
 * Builds the engine that each UI test runs in and places canvases and rectangles in its world. The
 * constructor prepares a temporary assets folder and hands its path to the engine, whose world the
 * helpers then fill. MakeBox goes through MakeRect, so rectangles from either take their values
 * from a RectPlacement.
 */
#include "tests/ui/UiFixture.h"

#include <filesystem>

#include "platform/animation/AnimationTypes.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

// Registers the types before the engine member is built, so its loader sees them.
const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  RegisterUiTypes();
  RegisterAnimationTypes();
  assets.Write("project.json", test::kBareProject);
  return assets.Path();
}

}  // namespace

// Members initialise in declaration order: assets, engine, world. The folder must exist before
// PreparedAssets writes project.json into it, and world refers to an object the engine provides.
UiTest::UiTest() : engine(PreparedAssets(assets)), world(engine.GetWorld()) {}

void UiTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

GameObject& UiTest::MakeCanvas(std::string name, std::int32_t sortOrder) {
  GameObject& object = world.CreateObject(std::move(name));
  object.AddComponent<Canvas>().SortOrder = sortOrder;
  return object;
}

GameObject& UiTest::MakeRect(GameObject& parent, std::string name, const RectPlacement& placement) {
  GameObject& object = world.CreateObject(std::move(name), &parent.GetTransform());
  auto& rect = object.AddComponent<RectTransform>();
  rect.AnchorMin = placement.AnchorMin;
  rect.AnchorMax = placement.AnchorMax;
  rect.Pivot = placement.Pivot;
  rect.AnchoredPosition = placement.AnchoredPosition;
  rect.SizeDelta = placement.SizeDelta;
  return object;
}

GameObject& UiTest::MakeBox(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
  RectPlacement placement;
  placement.AnchoredPosition = center;
  placement.SizeDelta = size;
  return MakeRect(parent, std::move(name), placement);
}

}  // namespace klonkeroo::test
