#include "screens/ShopManager.h"

#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "core/SavedKeys.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/timing/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kOffLeft{-1000.0f, 0.0f, 0.0f};
constexpr Vector3 kOffRight{1000.0f, 0.0f, 0.0f};
constexpr Vector3 kOffDown{0.0f, -2000.0f, 0.0f};
constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
constexpr float kSlide = 0.3f;
constexpr float kFadeOut = 0.3f;
constexpr float kHideAfter = 0.35f;
// The skin button puts the hands away this long after it opened the shop; a frame more is
// enough for the shop to show them again after that.
constexpr double kHandsAwayAfter = 0.5;
constexpr double kOneFrameMore = 0.05;
// Skins 1-5 of every tab are the shop's to hand out; 6-8 are only shown.
constexpr std::int32_t kLastShopSkin = 5;

const char* const kUnlockFamilies[] = {"OpenBatSkin", "OpenTrailSkin", "OpenHandSkin"};
const char* const kSelectionKeys[] = {"BatSkin", "TrailSkin", "HandSkin"};
constexpr int kSkinCounts[] = {SavedKeys::kBatSkins, SavedKeys::kTrailSkins, SavedKeys::kHandSkins};

template <class T>
T* At(std::vector<T>& list, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                             : nullptr;
}

void SetObjectActive(const Ref<GameObject>* object, bool active) {
  if (object != nullptr && object->Get() != nullptr) (*object)->SetActive(active);
}

Vector3 HomeOf(const Ref<Transform>& t) {
  return t ? t->LocalPosition() : Vector3{};
}

void Place(const Ref<Transform>& t, Vector3 at) {
  if (Transform* transform = t.Get()) transform->SetLocalPosition(at);
}

void Activate(const Ref<Transform>& t) {
  if (Transform* transform = t.Get()) transform->GetGameObject().SetActive(true);
}

}  // namespace

ShopManager::Tab ShopManager::TabAt(std::int32_t grid) {
  switch (grid) {
    case 1:
      return {&OpenTrailSkin,          &_currentTrailSkinNumber, &_trailGridButtons,
              &_trailButtonsIcon,      &_trailButtonsSprites,    &_trailButtonsChoosenMark,
              &_trailButtonsRandomMark};
    case 2:
      return {&OpenHandSkin,          &_currentHandSkinNumber, &_handGridButtons,
              &_handButtonsIcon,      &_handButtonsSprites,    &_handButtonsChoosenMark,
              &_handButtonsRandomMark};
    default:
      return {&OpenBatSkin,        &_currentBatSkinNumber,  &_batGridButtons,      &_batButtonsIcon,
              &_batButtonsSprites, &_batButtonsChoosenMark, &_batButtonsRandomMark};
  }
}

void ShopManager::Awake() {
  Instance = this;
  GetGameObject().SetActive(false);
}

void ShopManager::LoadAndShowShop() {
  // A second press on the skin button while the shop is open changes nothing.
  if (_isOpen) return;
  // Opened again within a closing: its slides and its hiding of the shop are called off.
  StopAllRoutines();
  _isOpen = true;
  _openedAt = Time::GameTimeExact();
  // A video asked for before the shop last closed is not this opening's to grant.
  _rewardedWaiting = false;
  ++_rewardedRequest;
  if (Image* backdrop = _backgroundImage.Get()) {
    backdrop->GetGameObject().SetActive(true);
    backdrop->Color.a = 1.0f;
  }
  RebuildOwnership();
  _currentBatSkinNumber = Prefs::GetInt("BatSkin");
  _currentTrailSkinNumber = Prefs::GetInt("TrailSkin");
  _currentHandSkinNumber = Prefs::GetInt("HandSkin");
  _currentMoney = Prefs::GetInt("Money");
  ShowMoney();
  ShowPrice();
  ShowBuyButton();
  // A closing slid every tab away; only the shown one comes back.
  for (std::int32_t grid = 0; grid < kTabs; ++grid) ShowTab(grid, grid == _currentGridNumber);
  ShowLogo();
  for (std::int32_t grid = 0; grid < kTabs; ++grid) {
    const Tab tab = TabAt(grid);
    SetObjectActive(At(*tab.ChoosenMarks, *tab.Current), true);
  }
  ShowIcons();

  if (_isFirstLoad) {
    _isFirstLoad = false;
    _backButtonPos = HomeOf(_backButton);
    _moneyPanelPos = HomeOf(_moneyPanel);
    _mainPanelPos = HomeOf(_mainPanel);
    _buyButtonPos = HomeOf(_buyButtonTransform);
    _extraMoneyButtonPos = HomeOf(_extraMoneyTransform);
    _switchButtonsPos.clear();
    for (const Ref<Transform>& b : _switchButtons) _switchButtonsPos.push_back(HomeOf(b));
    SlideAway(0.0f);
  }

  const auto comeHome = [this](const Ref<Transform>& t, Vector3 home) {
    Activate(t);
    if (t) StartRoutine(LerpFunctions::LocalSmoothMovement(t, home, kSlide));
  };
  comeHome(_backButton, _backButtonPos);
  comeHome(_moneyPanel, _moneyPanelPos);
  comeHome(_mainPanel, _mainPanelPos);
  comeHome(_buyButtonTransform, _buyButtonPos);
  comeHome(_extraMoneyTransform, _extraMoneyButtonPos);
  for (std::size_t i = 0; i < _switchButtons.size() && i < _switchButtonsPos.size(); ++i) {
    comeHome(_switchButtons[i], _switchButtonsPos[i]);
  }
  // The bat grid pops in even when another tab is shown: its buttons are the ones the closing
  // shrinks.
  PopIn(0, 0.3f, 0.1f, 0.3f);
}

// Moves everything that slides to its off-screen place, at once (`time` 0) or over `time`.
void ShopManager::SlideAway(float time) {
  const auto away = [this, time](const Ref<Transform>& t, Vector3 to) {
    if (!t) return;
    if (time <= 0.0f) {
      Place(t, to);
    } else {
      StartRoutine(LerpFunctions::LocalSmoothMovement(t, to, time));
    }
  };
  away(_backButton, _backButtonPos + kOffLeft);
  away(_moneyPanel, _moneyPanelPos + kOffRight);
  away(_mainPanel, _mainPanelPos + kOffDown);
  away(_buyButtonTransform, _buyButtonPos + kOffDown);
  away(_extraMoneyTransform, _extraMoneyButtonPos + kOffDown);
  for (std::size_t i = 0; i < _switchButtons.size() && i < _switchButtonsPos.size(); ++i) {
    away(_switchButtons[i], _switchButtonsPos[i] + kOffDown);
  }
}

void ShopManager::RebuildOwnership() {
  std::vector<std::int32_t>* lists[] = {&OpenBatSkin, &OpenTrailSkin, &OpenHandSkin};
  for (std::int32_t grid = 0; grid < kTabs; ++grid) {
    std::vector<std::int32_t>& list = *lists[grid];
    list.assign(static_cast<std::size_t>(kSkinCounts[grid]), 0);
    for (int i = 0; i < kSkinCounts[grid]; ++i) {
      list[static_cast<std::size_t>(i)] =
          Prefs::GetInt(SavedKeys::Numbered(kUnlockFamilies[grid], i + 1)) != 0 ? 1 : 0;
    }
  }
  // A drawn skin still being shuffled for stays locked on screen until the shuffle lands on it.
  if (_pendingSkinNumber >= 0) {
    if (std::int32_t* entry = At(*TabAt(_currentGridNumber).Open, _pendingSkinNumber)) *entry = 0;
  }
}

void ShopManager::ShowMoney() {
  if (Text* money = _moneyText.Get()) money->SetText(std::to_string(_currentMoney));
}

void ShopManager::ShowPrice() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  // A level opened on its own has no manager; it still shows the price a first run has.
  _openPrice = global != nullptr
                   ? global->StartPrice + global->CurrentOpenSkinsCount * global->AdditionalPrice
                   : Prefs::GetInt("StartPrice", 500);
  if (Text* price = _buyButtonPrice.Get()) price->SetText(std::to_string(_openPrice));
}

bool ShopManager::HasSomethingToUnlock(std::int32_t grid) const {
  const std::vector<std::int32_t>& list = grid == 1   ? OpenTrailSkin
                                          : grid == 2 ? OpenHandSkin
                                                      : OpenBatSkin;
  for (std::int32_t i = 0; i <= kLastShopSkin && static_cast<std::size_t>(i) < list.size(); ++i) {
    if (list[static_cast<std::size_t>(i)] == 0) return true;
  }
  return false;
}

void ShopManager::ShowBuyButton() {
  // While a draw is being shown the skin it wins is already paid for: a second purchase waits
  // until it has landed.
  const bool usable = _pendingSkinNumber < 0 && _currentMoney >= _openPrice &&
                      HasSomethingToUnlock(_currentGridNumber);
  if (Button* buy = _buyButton.Get()) buy->Interactable = usable;
  if (GameObject* shade = _buyButtonShadow.Get()) shade->SetActive(!usable);
}

void ShopManager::ShowTab(std::int32_t grid, bool shown) {
  SetObjectActive(At(_typeGrids, grid), shown);
  SetObjectActive(At(_switchButtonsChoosenMark, grid), shown);
  if (Ref<Transform>* button = At(_switchButtons, grid);
      button != nullptr && button->Get() != nullptr) {
    if (Button* b = (*button)->GetGameObject().GetComponent<Button>()) b->Interactable = !shown;
  }
  if (Ref<Text>* label = At(_switchButtonsText, grid);
      label != nullptr && label->Get() != nullptr) {
    (*label)->Color = shown ? _switchButtonTextChoosenColor : _switchButtonTextUnchoosenColor;
  }
}

void ShopManager::ShowLogo() {
  Tab tab = TabAt(_currentGridNumber);
  Image* logo = _switchImageLogo.Get();
  const Sprite* sprite = At(*tab.Sprites, *tab.Current);
  if (logo != nullptr && sprite != nullptr) logo->Sprite = *sprite;
}

void ShopManager::ShowIcons() {
  for (std::int32_t grid = 0; grid < kTabs; ++grid) {
    Tab tab = TabAt(grid);
    for (std::size_t i = 0; i < tab.Open->size(); ++i) {
      if ((*tab.Open)[i] == 0) continue;
      Ref<Image>* icon = At(*tab.Icons, static_cast<std::int32_t>(i));
      const Sprite* sprite = At(*tab.Sprites, static_cast<std::int32_t>(i));
      if (icon != nullptr && icon->Get() != nullptr && sprite != nullptr) (*icon)->Sprite = *sprite;
    }
  }
}

void ShopManager::PopIn(std::int32_t grid, float firstDelay, float step, float time) {
  const std::vector<Ref<Transform>>& buttons = *TabAt(grid).GridButtons;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    Transform* button = buttons[i].Get();
    if (button == nullptr) continue;
    button->SetLocalScale(Vector3{});
    StartRoutine(LerpFunctions::LocalScaleWithDelay(firstDelay + step * static_cast<float>(i),
                                                    button, kOne, time));
  }
}

void ShopManager::SwitchButtonClick(std::int32_t gridNumber) {
  if (gridNumber < 0 || gridNumber >= kTabs || gridNumber == _currentGridNumber) return;
  // The shuffle lights and wins entries of the tab it started on.
  if (_pendingSkinNumber >= 0) return;
  ShowTab(_currentGridNumber, false);
  _currentGridNumber = gridNumber;
  PopIn(gridNumber, 0.0f, 0.1f, 0.15f);
  ShowTab(gridNumber, true);
  ShowLogo();
  ShowBuyButton();
}

void ShopManager::SkinBatButtonClick(std::int32_t skinNumber) {
  Equip(0, skinNumber);
}
void ShopManager::SkinTrailButtonClick(std::int32_t skinNumber) {
  Equip(1, skinNumber);
}
void ShopManager::SkinHandsButtonClick(std::int32_t skinNumber) {
  Equip(2, skinNumber);
}

void ShopManager::Equip(std::int32_t grid, std::int32_t skinNumber) {
  Tab tab = TabAt(grid);
  const std::int32_t* open = At(*tab.Open, skinNumber);
  if (open == nullptr || *open == 0 || *tab.Current == skinNumber) return;
  SetObjectActive(At(*tab.ChoosenMarks, *tab.Current), false);
  *tab.Current = skinNumber;
  Prefs::SetInt(kSelectionKeys[grid], skinNumber);
  SetObjectActive(At(*tab.ChoosenMarks, skinNumber), true);
  if (Player* player = Player::Instance.Get()) {
    const GameController* controller = GameController::Instance.Get();
    // A throwing level holds no bat: the choice is kept for the next bat level.
    const bool throwing = controller != nullptr && controller->KnifeLevel;
    if (grid == 0 && !throwing) player->UpdateBatSkin();
    if (grid == 1 && !throwing) player->UpdateTrailSkin();
    if (grid == 2) player->ChangeHandSkin();
  }
  if (grid == _currentGridNumber) ShowLogo();
}

void ShopManager::BuyButtonClick() {
  // The button is only usable when the player can pay; a second press in the same frame, or one
  // while a draw is being shown, is still turned away here.
  if (!_isOpen || _pendingSkinNumber >= 0 || _currentMoney < _openPrice) return;
  if (!StartGetNewSkin(_openPrice)) return;
  ShowMoney();
}

void ShopManager::CloseShopClick() {
  if (!_isOpen) return;
  _isOpen = false;
  // A video still running when the shop closes grants nothing.
  _rewardedWaiting = false;
  ++_rewardedRequest;
  SlideAway(kSlide);
  const std::vector<Ref<Transform>>& bats = _batGridButtons;
  for (std::size_t i = 0; i < bats.size(); ++i) {
    if (bats[i])
      StartRoutine(LerpFunctions::LocalScaleWithDelay(0.05f * static_cast<float>(i), bats[i],
                                                      Vector3{}, 0.1f));
  }
  if (Image* backdrop = _backgroundImage.Get()) {
    StartRoutine(LerpFunctions::ImageAlphaToZero(backdrop, kFadeOut, 0.0f));
    StartRoutine(LerpFunctions::Deactivate(&backdrop->GetGameObject(), kFadeOut));
  }
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kHideAfter));
  if (Player* player = Player::Instance.Get()) player->ChangeHandSkin();
  if (GameUI* ui = GameUI::Instance.Get()) ui->ShowSkinButton();
  // Closed before the hands were put away: they would stay hidden until the next visit.
  const double open = Time::GameTimeExact() - _openedAt;
  if (open < kHandsAwayAfter)
    Invoke("ShowPlayerHands", static_cast<float>(kHandsAwayAfter - open + kOneFrameMore));
}

void ShopManager::ShowPlayerHands() {
  if (_isOpen) return;
  if (Player* player = Player::Instance.Get()) player->ChangeHandSkin();
}

}  // namespace klonkeroo
