#include "autoplay/ShopVisit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "autoplay/ScreenInSight.h"
#include "core/GlobalGameManager.h"
#include "platform/engine/Application.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/GameUI.h"
#include "screens/ShopManager.h"

namespace klonkeroo {

namespace {

// Real seconds a draw's shuffle of highlights takes to land, with a margin; and a tab to come up.
constexpr float kDrawLands = 2.5f;
constexpr float kTabShows = 0.6f;
constexpr float kShopOpens = 2.0f;
constexpr float kShopCloses = 1.5f;
constexpr std::int32_t kTabs = 3;

std::int32_t SavedMoney() {
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  return global != nullptr ? global->Money() : 0;
}

const GameObject* OpenShop() {
  const ShopManager* shop = ShopManager::Instance.Get();
  if (shop == nullptr || !shop->GetGameObject().ActiveInHierarchy()) return nullptr;
  return &shop->GetGameObject();
}

bool Usable(const GameObject* button) {
  const Button* b = button != nullptr ? button->GetComponent<Button>() : nullptr;
  return b != nullptr && b->Interactable;
}

// The number written on the buy button: the price of the next skin.
std::int32_t PriceOn(const GameObject& button) {
  for (const Text* label : button.GetComponentsInChildren<Text>()) {
    const std::string& text = label->GetText();
    if (text.empty()) continue;
    bool digits = true;
    for (const char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits && text.size() < 10) return std::stoi(text);
  }
  return -1;
}

// The shown button that switches the shop to tab `tab`.
const GameObject* TabButton(const GameObject& root, std::int32_t tab) {
  if (!root.ActiveInHierarchy()) return nullptr;
  const Button* b = root.GetComponent<Button>();
  if (b != nullptr && b->Operation == "SwitchButtonClick" && b->IntArgument == tab) return &root;
  for (const Transform* child : root.GetTransform().Children()) {
    if (const GameObject* found = TabButton(child->GetGameObject(), tab)) return found;
  }
  return nullptr;
}

}  // namespace

void ShopVisit::NewScene() {
  _stage = Stage::Closed;
  _paid = 0;
}

const GameObject* ShopVisit::Answer(const GameUI& ui, float clock) {
  const GameObject* shop = OpenShop();
  switch (_stage) {
    case Stage::Done:
      return nullptr;
    case Stage::Closed: {
      if (shop != nullptr) return nullptr;  // someone else's visit: leave it be
      const std::int32_t money = SavedMoney();
      if (money <= 0 || (_price >= 0 && money < _price)) return nullptr;
      return ButtonFor(&ui.GetGameObject(), "OpenSkinShopClick");
    }
    case Stage::Opening:
      if (shop == nullptr) {
        // The press went astray (something slid over the button): look again.
        if (clock > _waitUntil) _stage = Stage::Closed;
        return nullptr;
      }
      _stage = Stage::Shopping;
      _moneyAtOpen = SavedMoney();
      _tab = 0;
      _waitUntil = clock + kTabShows;
      return nullptr;
    case Stage::Shopping: {
      if (shop == nullptr) {
        _stage = Stage::Done;
        return nullptr;
      }
      if (clock < _waitUntil) return nullptr;
      const GameObject* buy = ButtonFor(shop, "BuyButtonClick");
      if (buy != nullptr) _price = PriceOn(*buy);
      if (Usable(buy)) return buy;
      // Nothing more to buy on this tab: the next one, or out.
      if (_tab + 1 < kTabs) {
        if (const GameObject* next = TabButton(*shop, _tab + 1)) return next;
      }
      _stage = Stage::Leaving;
      return ButtonFor(shop, "CloseShopClick");
    }
    case Stage::Leaving: {
      if (shop == nullptr) {
        _stage = Stage::Done;
        const std::int32_t paid = _moneyAtOpen - SavedMoney();
        if (paid > 0) Application::RecordEvent("autoplayShop", {{"paid", std::int64_t{paid}}});
        _paid = std::max(paid, 0);
        return nullptr;
      }
      // The shop slides away after the press; pressed again only if it stays.
      return clock < _waitUntil ? nullptr : ButtonFor(shop, "CloseShopClick");
    }
  }
  return nullptr;
}

void ShopVisit::Pressed(const GameObject& button, float clock) {
  const Button* b = button.GetComponent<Button>();
  if (b == nullptr) return;
  if (b->Operation == "OpenSkinShopClick") {
    _stage = Stage::Opening;
    _waitUntil = clock + kShopOpens;
  } else if (b->Operation == "BuyButtonClick") {
    _waitUntil = clock + kDrawLands;
  } else if (b->Operation == "SwitchButtonClick") {
    _tab = b->IntArgument;
    _waitUntil = clock + kTabShows;
  } else if (b->Operation == "CloseShopClick") {
    _stage = Stage::Leaving;
    _waitUntil = clock + kShopCloses;
  }
}

}  // namespace klonkeroo
