#pragma once
// The skin shop of a level scene: three tabs (bats, trails, hands), each a grid of skin buttons.
// Tapping an unlocked skin equips it; the buy button (or a rewarded video) unlocks a skin drawn
// at random among the locked ones of the shown tab, after a short shuffle of highlights. Skins
// 1-5 of each tab are the shop's to hand out; 0 is owned from the first run, and bat and hand
// skins 6-8 come from the win screen and the chest room.
//
// What a draw wins is settled, and saved together with its payment, the moment the draw starts:
// the shuffle only shows it. The shop may close mid-shuffle and the level be left, or the game
// quit, without the player losing the money or the skin.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Button;
class Image;
class Text;

class ShopManager : public Component {
 public:
  static inline Ref<ShopManager> Instance;

  void Awake() override;
  void Update() override;

  // Called by the start screen's skin button once it activated the shop's object.
  void LoadAndShowShop();

  // --- Buttons ---------------------------------------------------------------------------------
  void SwitchButtonClick(std::int32_t gridNumber);
  void SkinBatButtonClick(std::int32_t skinNumber);
  void SkinTrailButtonClick(std::int32_t skinNumber);
  void SkinHandsButtonClick(std::int32_t skinNumber);
  void BuyButtonClick();
  void OpenSkinByRV();
  void CloseShopClick();
  // Scheduled by a closing that came before the skin button's hiding of the hands.
  void ShowPlayerHands();

 private:
  friend void RegisterShopManagerTypes();

  static constexpr std::int32_t kTabs = 3;
  static constexpr std::int32_t kShuffleSteps = 5;

  // Everything that tells one tab's lists apart.
  struct Tab {
    std::vector<std::int32_t>* Open;
    std::int32_t* Current;
    std::vector<Ref<Transform>>* GridButtons;
    std::vector<Ref<Image>>* Icons;
    std::vector<Sprite>* Sprites;
    std::vector<Ref<GameObject>>* ChoosenMarks;
    std::vector<Ref<GameObject>>* RandomMarks;
  };
  Tab TabAt(std::int32_t grid);

  // Opening and tabs (ShopManager.cpp).
  void RebuildOwnership();
  void ShowMoney();
  void ShowPrice();
  void ShowBuyButton();
  void ShowTab(std::int32_t grid, bool shown);
  void ShowLogo();
  void ShowIcons();
  void PopIn(std::int32_t grid, float firstDelay, float step, float time);
  void Equip(std::int32_t grid, std::int32_t skinNumber);
  bool HasSomethingToUnlock(std::int32_t grid) const;
  void SlideAway(float time);

  // The draw (ShopDraw.cpp).
  // Settles and saves what the draw on the shown tab wins, with `price` taken from the money;
  // false (and nothing paid) when the tab has nothing left to win.
  bool StartGetNewSkin(std::int32_t price);
  void ShuffleStep();
  void ContinueGetNewSkin();
  void SetHighlight(std::int32_t entry, bool on);

  // --- Scene data ------------------------------------------------------------------------------
  Ref<Image> _backgroundImage;
  Ref<Transform> _backButton;
  Ref<Transform> _moneyPanel;
  Ref<Text> _moneyText;
  std::vector<Ref<Transform>> _switchButtons;
  std::vector<Ref<GameObject>> _switchButtonsChoosenMark;
  std::vector<Ref<Text>> _switchButtonsText;
  Color _switchButtonTextChoosenColor = Color::White();
  Color _switchButtonTextUnchoosenColor = Color::Black();
  Ref<Image> _switchImageLogo;
  Ref<Transform> _mainPanel;
  std::vector<Ref<GameObject>> _typeGrids;
  std::vector<Ref<Transform>> _batGridButtons;
  std::vector<Ref<Transform>> _trailGridButtons;
  std::vector<Ref<Transform>> _handGridButtons;
  std::vector<Ref<Image>> _batButtonsIcon;
  std::vector<Ref<Image>> _trailButtonsIcon;
  std::vector<Ref<Image>> _handButtonsIcon;
  std::vector<Sprite> _batButtonsSprites;
  std::vector<Sprite> _trailButtonsSprites;
  std::vector<Sprite> _handButtonsSprites;
  std::vector<Ref<GameObject>> _batButtonsChoosenMark;
  std::vector<Ref<GameObject>> _trailButtonsChoosenMark;
  std::vector<Ref<GameObject>> _handButtonsChoosenMark;
  std::vector<Ref<GameObject>> _batButtonsRandomMark;
  std::vector<Ref<GameObject>> _trailButtonsRandomMark;
  std::vector<Ref<GameObject>> _handButtonsRandomMark;
  Ref<Button> _buyButton;
  Ref<Transform> _buyButtonTransform;
  Ref<Text> _buyButtonPrice;
  Ref<GameObject> _buyButtonShadow;
  Ref<Button> _extraMoneyButton;
  Ref<Transform> _extraMoneyTransform;

  // --- State -----------------------------------------------------------------------------------
  std::int32_t _currentGridNumber = 0;
  std::int32_t _currentBatSkinNumber = 0;
  std::int32_t _currentTrailSkinNumber = 0;
  std::int32_t _currentHandSkinNumber = 0;
  std::int32_t _currentMoney = 0;
  std::int32_t _openPrice = 0;
  std::int32_t _currentOpenedSkinNumber = 0;
  bool _openSkinAnimationActive = false;
  float _skinTimer = 0.0f;
  std::int32_t _timerCounter = 0;
  bool _isFirstLoad = true;

  std::vector<std::int32_t> OpenBatSkin;
  std::vector<std::int32_t> OpenTrailSkin;
  std::vector<std::int32_t> OpenHandSkin;

  Vector3 _backButtonPos;
  Vector3 _moneyPanelPos;
  Vector3 _mainPanelPos;
  Vector3 _buyButtonPos;
  Vector3 _extraMoneyButtonPos;
  std::vector<Vector3> _switchButtonsPos;

  // The highlights the running shuffle lights, in order; the last one is the entry won, already
  // saved as owned. -1: no draw waiting to be shown.
  std::array<std::int32_t, kShuffleSteps> _shuffleEntries{};
  std::int32_t _pendingSkinNumber = -1;
  // A rewarded video is on its way; its result is taken once, and only by the request that
  // asked for it.
  bool _rewardedWaiting = false;
  std::int32_t _rewardedRequest = 0;
  bool _isOpen = false;
  double _openedAt = 0.0;
};

}  // namespace klonkeroo
