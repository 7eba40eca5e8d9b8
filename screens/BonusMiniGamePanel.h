#pragma once
// The end screen of a bonus level: the level's coins at 15 each, a pointer sweeping over a scale
// of multipliers (x5 in the middle, x4, x3, then x2 at the ends), a claim button that freezes it
// and pays the multiplied money (a rewarded video is shown, and the money paid whatever comes of
// it), a refuse button for the plain money, coins flying off, and the next level.

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Image;
class Text;

class BonusMiniGamePanel : public Component {
 public:
  void Start() override;
  void Update() override;

  // Called by the HUD on a bonus level's finish, right after it activated the screen.
  void ShowBonusPanel();

  // The multiplier of the scale under a pointer at local x `x`.
  static std::int32_t MultiplierAt(float x);

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void ClaimButtonClick();
  void NoThanksButtonClick();
  void ShowClaimedRVDelay();
  void HideMiniGamePanel();

 private:
  friend void RegisterPopupTypes();

  void ShowReward();
  void StopPointer();
  // `count` coins, coin i growing 0.1 × i s after now at `from` (local to the pointer's scale
  // when `aroundPointer`, else to the panel) and flying to `to` (local to the panel).
  void FlyCoins(std::int32_t count, Vector3 from, bool aroundPointer, Vector3 to);

  Ref<Image> _blackBackground;
  Ref<Transform> _finishTopPanel;
  Ref<Transform> _chestZone;
  Ref<Transform> _miniGamePointerPanel;
  Ref<Transform> _miniGamePointer;
  Ref<Transform> _claimButton;
  Ref<Text> _claimButtonText;
  Ref<Text> _claimButtonShadowText;
  Ref<Transform> _noThanksButton;
  Ref<Text> _noThanksText;
  Ref<Text> _noThanksShadowText;
  Ref<Text> _yourRewardText;
  Ref<Text> _yourRewardShadowText;
  Ref<GameObject> _coin;

  std::int32_t _money = 0;
  std::int32_t _lastMultiplier = 1;
  bool _isCheckPointer = true;
  // Leaving happens once, whichever scheduled call comes first.
  bool _left = false;
  Vector3 _finishTopPanelPos;
  Vector3 _claimButtonPos;
  Vector3 _noThanksButtonPos;
  Vector3 _miniGamePointerPanelPos;
  Vector3 _chestZoneScale;
};

}  // namespace klonkeroo
