/*
 * Turns the object tree under a canvas into rectangles in canvas units and screen pixels.
 * Placement runs from the root down, because each element needs its parent's rectangle and
 * accumulated mapping; the canvas itself starts with its reference size and an identity mapping.
 * DrawList places whole trees, while CanvasRect places just the chain from the root to one object,
 * and both go through Place, so they apply the same rules.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace klonkeroo {
namespace {

constexpr Vector2 Mul(Vector2 a, Vector2 b) {
  return {a.x * b.x, a.y * b.y};
}

// Maps an element's own coordinates to canvas units: a scale per axis, then an offset. Layout
// ignores rotation, so this is all the Transform chain amounts to.
struct ToCanvas {
  Vector2 Scale{1.0f, 1.0f};
  Vector2 Offset;

  Vector2 Apply(Vector2 p) const { return Mul(p, Scale) + Offset; }
  UiRect Apply(const UiRect& r) const {
    const Vector2 a = Apply(r.Min);
    const Vector2 b = Apply(r.Max());
    // A negative scale swaps the corners, so they are sorted again: x from 10 to 30 at scale -1
    // maps to -10 and -30, giving Min -30 and Size 20.
    const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
  }
};

// An element as it sits in its parent: its rectangle in its own coordinates (which are its
// parent's before its scale) and the mapping of those to canvas units.
struct Placed {
  UiRect Local;
  ToCanvas Mapping;
};

Placed Place(const GameObject& object, const Placed& parent) {
  // An object without a RectTransform fills its parent.
  Vector2 anchorMinFraction{0.0f, 0.0f};
  Vector2 anchorMaxFraction{1.0f, 1.0f};
  Vector2 pivotFraction{0.5f, 0.5f};
  Vector2 anchored;
  Vector2 sizeDelta;
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    anchorMinFraction = rect->AnchorMin;
    anchorMaxFraction = rect->AnchorMax;
    pivotFraction = rect->Pivot;
    anchored = rect->AnchoredPosition;
    sizeDelta = rect->SizeDelta;
  }
  const Transform& transform = object.GetTransform();
  const Vector3 moved = transform.LocalPosition();
  const Vector3 scaled = transform.LocalScale();

  const UiRect& p = parent.Local;
  const Vector2 anchorMin = p.Min + Mul(p.Size, anchorMinFraction);
  const Vector2 anchorMax = p.Min + Mul(p.Size, anchorMaxFraction);
  const Vector2 span = anchorMax - anchorMin;
  // With anchors 0 and 1 in a parent 1080 wide, a SizeDelta of -40 gives 1040; with both anchors
  // at 0.5 the span is 0 and SizeDelta alone is the size.
  const Vector2 size = span + sizeDelta;
  const Vector2 pivot = anchorMin + Mul(span, pivotFraction) + anchored + Vector2{moved.x, moved.y};
  const Vector2 scale{scaled.x, scaled.y};

  Placed placed;
  // The scale stays out of Local and goes into Mapping, so children are laid out in the unscaled
  // rectangle and scaled along with it.
  placed.Local = {pivot - Mul(size, pivotFraction), size};
  // Own coordinates to the parent's: p -> pivot + scale * (p - pivot).
  const Vector2 toParentOffset = pivot - Mul(scale, pivot);
  placed.Mapping.Scale = Mul(parent.Mapping.Scale, scale);
  // At pivot 100 and scale 2 the offset to the parent is 100 - 200 = -100, which keeps the pivot
  // in place: 2 * 100 - 100 = 100. The parent's mapping then carries that offset on to canvas
  // units.
  placed.Mapping.Offset = parent.Mapping.Apply(toParentOffset);
  return placed;
}

Placed PlaceCanvas(const Canvas& canvas) {
  return {UiRect{{0.0f, 0.0f}, canvas.ReferenceResolution}, ToCanvas{}};
}

void Collect(GameObject& object, const Placed& placed, Canvas& root, const CanvasMapping& mapping,
             std::vector<UiElement>& out) {
  const UiRect canvasRect = placed.Mapping.Apply(placed.Local);
  out.push_back(UiElement{&object, &root, canvasRect, mapping.ToScreen(canvasRect)});
  for (Transform* child : object.GetTransform().Children()) {
    GameObject& childObject = child->GetGameObject();
    // Skipping an inactive child drops its whole subtree.
    if (!childObject.ActiveInHierarchy()) continue;
    Collect(childObject, Place(childObject, placed), root, mapping, out);
  }
}

}  // namespace

Canvas* UiLayout::RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    // Overwritten by each Canvas further up, so the outermost one wins.
    if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

std::optional<UiRect> UiLayout::CanvasRect(const GameObject& object) {
  const Canvas* root = RootCanvasOf(object);
  if (root == nullptr) return std::nullopt;
  std::vector<const GameObject*> chain;
  // RootCanvasOf found the root on this same parent chain, so the walk meets it before running out
  // of parents. For the canvas object itself the chain stays empty.
  for (const Transform* t = &object.GetTransform(); &t->GetGameObject() != &root->GetGameObject();
       t = t->Parent()) {
    chain.push_back(&t->GetGameObject());
  }
  Placed placed = PlaceCanvas(*root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) placed = Place(**it, placed);
  return placed.Mapping.Apply(placed.Local);
}

std::optional<UiRect> UiLayout::ScreenRect(const GameObject& object, int screenWidth,
                                           int screenHeight) {
  const std::optional<UiRect> rect = CanvasRect(object);
  if (!rect) return std::nullopt;
  return RootCanvasOf(object)->Mapping(screenWidth, screenHeight).ToScreen(*rect);
}

std::vector<UiElement> UiLayout::DrawList(const World& world, int screenWidth, int screenHeight) {
  std::vector<Canvas*> roots;
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    Canvas* canvas = object->GetComponent<Canvas>();
    // A nested canvas is not a root: Collect reaches it as an element of the outer tree, and below
    // a disabled outer canvas it is not listed at all.
    if (canvas == nullptr || !canvas->Enabled() || RootCanvasOf(*object) != canvas) continue;
    roots.push_back(canvas);
  }
  // A stable sort keeps canvases of equal SortOrder in the order the world lists them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
  std::vector<UiElement> elements;
  for (Canvas* canvas : roots) {
    Collect(canvas->GetGameObject(), PlaceCanvas(*canvas), *canvas,
            canvas->Mapping(screenWidth, screenHeight), elements);
  }
  return elements;
}

}  // namespace klonkeroo
