#include "autoplay/ChestRoomPlay.h"

#include <optional>
#include <string_view>
#include <vector>

#include "core/GlobalGameManager.h"
#include "platform/engine/Application.h"
#include "platform/input/Input.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"
#include "screens/ChestWindow.h"

namespace klonkeroo {

namespace {

const ChestWindow* FindOpenRoom(const World& world) {
  for (const GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    if (const ChestWindow* room = object->GetComponent<ChestWindow>()) return room;
  }
  return nullptr;
}

// Every shown, usable button below `root` bound to `operation`, in hierarchy order.
void ButtonsFor(const GameObject& root, std::string_view operation,
                std::vector<const GameObject*>& found) {
  if (!root.ActiveInHierarchy()) return;
  const Button* button = root.GetComponent<Button>();
  if (button != nullptr && button->Interactable && button->Operation == operation)
    found.push_back(&root);
  for (const Transform* child : root.GetTransform().Children())
    ButtonsFor(child->GetGameObject(), operation, found);
}

// The way out waits below the screen until the keys are spent.
bool OnScreen(const GameObject& button) {
  const std::optional<UiRect> rect =
      UiLayout::ScreenRect(button, Screen::Width(), Screen::Height());
  if (!rect) return false;
  const Vector2 centre = rect->Center();
  return centre.x > 0.0f && centre.y > 0.0f && centre.x < static_cast<float>(Screen::Width()) &&
         centre.y < static_cast<float>(Screen::Height());
}

}  // namespace

const ChestWindow* ChestRoomPlay::OpenRoom() {
  const World* world = World::Current();
  if (world == nullptr) return nullptr;
  // The room opens and closes by activation, so the world's stamp tells when to look again.
  if (world->Changes() != _lookedAt) {
    _lookedAt = world->Changes();
    _room = FindOpenRoom(*world);
  }
  return _room;
}

const GameObject* ChestRoomPlay::Answer() {
  const ChestWindow* room = OpenRoom();
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  const std::int32_t money = global != nullptr ? global->Money() : 0;
  if (room == nullptr) {
    if (_open)
      Application::RecordEvent("autoplayChestRoom",
                               {{"money", std::int64_t{money - _moneyAtOpen}}});
    _open = false;
    _opened.clear();
    return nullptr;
  }
  if (!_open) {
    _open = true;
    _moneyAtOpen = money;
  }
  const GameObject& root = room->GetGameObject();
  std::vector<const GameObject*> found;
  // Once the keys are spent the room offers more for a video; the bot leaves instead.
  ButtonsFor(root, "NoThanksButtonClick", found);
  if (!found.empty() && OnScreen(*found.front())) return found.front();
  found.clear();
  ButtonsFor(root, "OpenChest", found);
  for (const GameObject* chest : found) {
    if (_opened.count(chest->GetComponent<Button>()->IntArgument) == 0) return chest;
  }
  return nullptr;
}

void ChestRoomPlay::Pressed(const GameObject& button) {
  if (const Button* b = button.GetComponent<Button>();
      b != nullptr && b->Operation == "OpenChest") {
    _opened.insert(b->IntArgument);
  }
}

}  // namespace klonkeroo
