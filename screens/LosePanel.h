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
  // The counter in the revive ring shows the whole seconds its drain has left.
  void LateUpdate() override;

  // Called by the HUD right after it activated the screen.
  void UpdateLosePanel();

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void ReviveButtonClick();
  void SkipButtonClick();
  // `isAuto` (the retry control's argument) asks for an interstitial before the reload.
  void LoseButtonClick(bool isAuto);
  void LoadScene();

  // The retry button while it is up, else null.
  const GameObject* RetryButton() const;

 private:
  friend void RegisterLosePanelTypes();

  void GrantRevive();
  void GrantSkip();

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

  // Each video's result belongs to the button that asked for it, so a granted revive leaves a
  // skip video still running to its own result. The revive is granted once per scene, and
  // leaving the level (skip granted or retry) closes the screen for good. A button asks nothing
  // more while its video runs; each opening has a number, so a video asked for in an earlier
  // opening that ends late does not free a button waiting on a later one.
  std::int32_t _opening = 0;
  bool _reviveWaiting = false;
  bool _skipWaiting = false;
  bool _leaving = false;
};

}  // namespace klonkeroo
