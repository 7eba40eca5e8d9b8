#pragma once
// The chest room, opened over the win screen when a level is won with three keys saved. Nine
// chests hide 1 to 9 times the level's multiplier in random order; the three keys open three
// of them. A rewarded video then gives three more keys, and the third of those opens the top
// prize instead of money: the next locked chest skin (hand skins 7-9), once all three are won a
// large sum in the chest that drew 9.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/timing/Routine.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Image;
class Text;

class ChestWindow : public Component {
 public:
  static constexpr std::int32_t kChests = 9;
  static constexpr std::int32_t kKeys = 3;
  static constexpr std::int32_t kChestSkins = 3;

  void Start() override;

  // Called by the HUD at the end of a won level, right after it activated the room.
  void ShowChestWindow();

  // --- Buttons and scheduled steps ------------------------------------------------------------
  void OpenChest(std::int32_t number);
  void GetExtraKeysClick();
  void NoThanksButtonClick();
  void HideChestPanel();

 private:
  friend void RegisterChestWindowTypes();

  // Whether any chest skin is still locked; if so, `_currentOpenedSkinNumber` is the one on offer.
  bool ChooseChestSkin();
  void SetUpRewards(std::int32_t multiplier);
  void GiveChestSkin(std::int32_t chest);
  void OfferExtraKeys();
  void TakeExtraKeys();
  void ShowKeys(bool on);

  // --- Scene data ------------------------------------------------------------------------------
  Ref<Image> _blackBackground;
  Ref<Transform> _headerSign;
  Ref<Transform> _topPrizePanel;
  Ref<Image> _newSkinImage;
  Ref<GameObject> _bestPrizeMoneyContainer;
  Ref<Text> _bestPrizeMoneyText;
  std::vector<Sprite> _newSkinsCollection;
  Ref<Transform> _chestPanel;
  std::vector<Ref<GameObject>> _chests;
  std::vector<Ref<Text>> _chestsRewardText;
  std::vector<Ref<Image>> _chestsRewardSkins;
  Ref<Transform> _extraRewardShine;
  Ref<Transform> _keysPanel;
  std::vector<Ref<Image>> _keysImage;
  Sprite _keyOn;
  Sprite _keyOff;
  Ref<Transform> _selectChestTransform;
  Ref<Transform> _threeKeysButton;
  Ref<Transform> _noThanksButton;

  // --- State -----------------------------------------------------------------------------------
  std::vector<std::int32_t> rewards;
  std::int32_t keysCount = kKeys;
  bool isRewardKeys = false;
  bool hasSkinToOpen = false;
  std::int32_t _currentOpenedSkinNumber = 0;
  RoutineHandle _noThanksSlide;
  bool _noThanksSliding = false;

  Vector3 _headerSignPos;
  Vector3 _topPrizePanelPos;
  Vector3 _keyPanelPos;
  Vector3 _selectChestTransformPos;
  Vector3 _noThanksButtonPos;
  Vector3 _threeKeysButtonPos;
  Vector3 _chestPanelScale{1.0f, 1.0f, 1.0f};

  // Chests already opened: each pays once, whatever reaches OpenChest.
  std::array<bool, kChests> _opened{};
  // The delayed starts of the chests' idle wobble: an opened chest's is called off, or it would
  // start wobbling again once its turn came.
  std::array<RoutineHandle, kChests> _idleStarts{};
  // The extra keys are given once per room; a video result is taken once, and only while the
  // room still waits for it.
  bool _extraKeysGiven = false;
  bool _videoWaiting = false;
  std::int32_t _videoRequest = 0;
};

}  // namespace klonkeroo
