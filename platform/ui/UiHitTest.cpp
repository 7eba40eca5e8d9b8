/*
 * Finds the object that takes a pointer event by walking the layout's draw list from front to
 * back. The first element that holds the point, has a catching graphic and passes the canvas area
 * check ends the search; a walk up its parents then looks for a button to receive the event. The
 * list is rebuilt at each pick, so its pointers are used only within that call.
 */
#include "platform/ui/UiHitTest.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace klonkeroo {
namespace {

template <class Graphic>
bool Catches(const GameObject& object) {
  for (const Graphic* g : object.GetComponents<Graphic>()) {
    if (g->Enabled() && g->RaycastTarget) return true;
  }
  return false;
}

bool CatchesPointer(const GameObject& object) {
  return Catches<Image>(object) || Catches<RawImage>(object) || Catches<Text>(object);
}

GameObject* Receiver(GameObject& hit, const Canvas& canvas) {
  for (Transform* t = &hit.GetTransform(); t != nullptr; t = t->Parent()) {
    GameObject& object = t->GetGameObject();
    for (const Button* button : object.GetComponents<Button>()) {
      if (button->Enabled()) return &object;
    }
    // Checked after the buttons, so a Button on the canvas object itself still counts while one
    // further up does not.
    if (&object == &canvas.GetGameObject()) break;
  }
  return &hit;
}

}  // namespace

GameObject* UiHitTest::Pick(const World& world, Vector2 screenPoint, int screenWidth,
                            int screenHeight) {
  const std::vector<UiElement> elements = UiLayout::DrawList(world, screenWidth, screenHeight);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->ScreenRect.Contains(screenPoint) || !CatchesPointer(*it->Object)) continue;
    const UiRect area = it->RootCanvas->Mapping(screenWidth, screenHeight).ScreenArea();
    // Moves on instead of giving up, because a canvas further back may have another mapping and
    // cover this point.
    if (!area.Contains(screenPoint)) continue;
    return Receiver(*it->Object, *it->RootCanvas);
  }
  return nullptr;
}

void UiHitTest::InstallUiPicker(Engine& engine) {
  engine.GetInput().SetUiPicker([&engine](Vector2 screenPoint) {
    return Pick(engine.GetWorld(), screenPoint, engine.ScreenWidth(), engine.ScreenHeight());
  });
}

}  // namespace klonkeroo
