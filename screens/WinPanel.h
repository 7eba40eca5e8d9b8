#pragma once
// The win screen of a normal level: the reward, the x5 offer for a rewarded video, the progress
// towards the next finish skin (three bat skins earned by winning) and, once that progress is
// full, the open-skin stage where the skin is claimed for another video. Every way out pays the
// reward, advances the level and loads the next level behind a black curtain.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class AsyncOperation;
class Image;
class Text;

class WinPanel : public Component {
 public:
  void Start() override;

  // Called by the HUD right after it activated the screen, with the level's reward.
  void UpdateWinPanel(std::int32_t money);

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void GoToOpenSkinStage();
  void FinishX5ButtonClick();
  void FinishOpenSkinButtonClick();
  void NoThanksButton();
  // `k` multiplies the reward: 1 for the plain claim, 5 after the x5 video.
  void WinButtonClick(std::int32_t k);
  void RestartButtonClick();
  void LoadScene();

  // --- What the screen shows ---------------------------------------------------------------
  // The reward the plain claim pays.
  std::int32_t Reward() const { return _money; }
  // The plain claim while it is up: the finish button, or on the open-skin stage its "no
  // thanks", which claims the same; null while neither is up.
  const GameObject* ClaimButton() const;

 private:
  friend void RegisterWinPanelTypes();

  void GetSkin();
  // Whether any finish skin is still locked; if so, `_currentOpenedSkinNumber` is the one the
  // progress goes to.
  bool ChooseFinishSkin();
  void ShowProgress();
  void Slide(Ref<Transform> element, Vector3 to, float time);

  Ref<Transform> _finishHeadPanel;
  Ref<Transform> _finishButton;
  Ref<Transform> _finishRewardPanel;
  Ref<Text> _rewardMoneyText;
  Ref<Transform> _x5Button;
  Ref<Text> _x5ButtonRewardText;
  Ref<Text> _x5ButtonRewardShadowText;
  Ref<Image> _finishBackground;
  Ref<Image> _blackCurtain;
  Ref<GameObject> _newSkinPanel;
  Ref<Image> _newSkinFiller;
  Ref<Image> _newSkinFillerLogo;
  Ref<Text> _newSkinCounter;
  Ref<Text> _newSkinCounterShadow;
  std::vector<Sprite> _newSkins;
  Ref<Transform> _finishSkinHeadPanel;
  Ref<Image> _newSkinOpenedLogo;
  Ref<GameObject> _newSkinOpenedShine;
  Ref<GameObject> _getSkinButton;
  Ref<Transform> _noThanksButton;
  Ref<GameObject> _youClaimedTextObject;

  std::int32_t _money = 0;
  std::int32_t _currentOpenedSkinNumber = -1;
  std::int32_t current = 0;
  std::int32_t total = 4;
  bool _x5WasWatched = false;
  bool _skinWasClaimed = false;
  std::shared_ptr<AsyncOperation> asyncOperation;

  Vector3 _finishHeadPanelPos;
  Vector3 _finishButtonPos;
  Vector3 _finishRewardPanelPos;
  Vector3 _x5ButtonPos;

  // The curtain is meant to take every touch once a claim is made, but a press in the same
  // frame, or a video result that arrives late or twice, would still reach us: the first claim
  // sets this and every way in checks it, so the reward is paid once.
  bool _claimed = false;
  // A rewarded video is on screen: its result decides, so no other press may claim in between
  // (the video would then pay less than it offered, or a second one would play).
  bool _videoPending = false;
  // A screen that is active when its scene loads would take a tap in the first frame, before
  // Start() hid it; presses count only once it has.
  bool _setUp = false;
  // What a claimed finish skin saves, written with the level and the reward in one transaction.
  std::vector<std::pair<std::string, std::int32_t>> _claimWrites;

  bool TakesPresses() const { return _setUp && !_claimed && !_videoPending; }
};

}  // namespace klonkeroo
