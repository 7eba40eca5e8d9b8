#pragma once
// The lose screen: revive on the spot for a rewarded video (once per scene), skip the level for
// another video, or retry the level, which counts a loss. The HUD activates it a second after
// the defeat and calls UpdateLosePanel.

#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class AsyncOperation;
class Image;
class Text;

class LosePanel : public Component {
 public:
  void Awake() override;

  // Called by the HUD right after it activated the screen.
  void UpdateLosePanel();

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void ReviveButtonClick();
  void SkipButtonClick();
  // `isAuto` (the retry control's argument) asks for an interstitial before the reload.
  void LoseButtonClick(bool isAuto);
  void LoadScene();

 private:
  friend void RegisterLosePanelTypes();
  friend class AutoplayBot;  // the attract mode taps the retry button

  void GrantRevive(std::int32_t opening);
  void GrantSkip(std::int32_t opening);
  // Whether a video result that asked during `opening` may still be granted.
  bool MayGrant(std::int32_t opening) const;

  Ref<Image> _loseBackground;
  Ref<Transform> _tryAgainText;
  Ref<Transform> _revivePanel;
  Ref<Image> _reviveFiller;
  Ref<Text> _reviveCounter;
  Ref<Transform> _reviveButton;
  Ref<Transform> _skipButton;
  Ref<Transform> _retryButton;

  bool _reviveWasUsed = false;
  Vector3 _tryAgainTextPos;
  Vector3 _reviveButtonPos;
  Vector3 _retryButtonPos;
  Vector3 _skipButtonPos;
  Vector3 _revivePanelScale;
  std::shared_ptr<AsyncOperation> asyncOperation;

  // A press while its video is on screen, a result delivered twice, or a result that belongs to
  // an earlier opening of the screen must not grant again: each opening has a number, every
  // request remembers it, a revive ends the opening, and leaving the level (skip granted or
  // retry) closes the screen for good. The waiting flags end with a failed video, so the player may ask again.
  std::int32_t _opening = 0;
  bool _reviveWaiting = false;
  bool _skipWaiting = false;
  bool _leaving = false;
};

}  // namespace klonkeroo
