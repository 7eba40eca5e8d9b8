#include "platform/render/WorldAnchor.h"

#include <optional>

#include "platform/input/Input.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace klonkeroo {
namespace {

// How much canvas units of the object's own coordinates stretch on the way up to its canvas:
// the product of the local scales below the root canvas (layout ignores rotation).
Vector2 ScaleToCanvas(const Transform& from, const GameObject& canvas) {
  Vector2 scale{1.0f, 1.0f};
  for (const Transform* t = &from; t != nullptr && &t->GetGameObject() != &canvas;
       t = t->Parent()) {
    const Vector3 s = t->LocalScale();
    scale = {scale.x * s.x, scale.y * s.y};
  }
  return scale;
}

}  // namespace

void WorldAnchor::LateUpdate() {
  const Transform* target = Target.Get();
  if (target == nullptr) return;
  const Camera* camera = MainCamera();
  if (camera == nullptr) return;
  GameObject& element = GetGameObject();
  const Canvas* canvas = UiLayout::RootCanvasOf(element);
  RectTransform* rect = GetComponent<RectTransform>();
  if (canvas == nullptr || rect == nullptr || &canvas->GetGameObject() == &element) return;

  const Vector3 point = target->Position() + Offset;
  const Vector3 screen = WorldToScreenPoint(*camera, point);
  if (HideBehindCamera && screen.z <= 0.0f) {
    Hide(false);
    return;
  }
  if (HideFartherThan > 0.0f &&
      (point - camera->GetTransform().Position()).Magnitude() > HideFartherThan) {
    Hide(true);
    return;
  }
  Reveal();

  const CanvasMapping mapping = canvas->Mapping(Screen::Width(), Screen::Height());
  const Vector2 wanted = mapping.ToCanvas({screen.x, screen.y});
  const std::optional<UiRect> placed = UiLayout::CanvasRect(element);
  if (!placed) return;
  // Where the pivot is now, read back from the laid-out rectangle (a mirrored element would
  // turn it over; the game mirrors no UI).
  const Vector2 pivot{placed->Min.x + placed->Size.x * rect->Pivot.x,
                      placed->Min.y + placed->Size.y * rect->Pivot.y};
  const Transform& own = GetTransform();
  // The anchored position moves the pivot by the parents' scale; an axis squashed to nothing
  // by a parent cannot be placed and stays.
  const Transform* parent = own.Parent();
  const Vector2 parentScale =
      parent != nullptr ? ScaleToCanvas(*parent, canvas->GetGameObject()) : Vector2{1.0f, 1.0f};
  if (parentScale.x != 0.0f) rect->AnchoredPosition.x += (wanted.x - pivot.x) / parentScale.x;
  if (parentScale.y != 0.0f) rect->AnchoredPosition.y += (wanted.y - pivot.y) / parentScale.y;
}

void WorldAnchor::Hide(bool farAway) {
  _farAway = farAway;
  Transform& own = GetTransform();
  // Anything that rescaled the element while it was hidden decides the scale it comes back at.
  const Vector3 scale = own.LocalScale();
  if (!_hidden || scale != Vector3::Zero()) _shownScale = scale;
  own.SetLocalScale(Vector3::Zero());
  _hidden = true;
}

void WorldAnchor::Reveal() {
  if (!_hidden) return;
  GetTransform().SetLocalScale(_shownScale);
  _hidden = false;
  _farAway = false;
}

}  // namespace klonkeroo
