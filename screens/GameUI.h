#pragma once
// The level's screen controller: the start screen (the panel the player taps to begin), the
// heads-up display of play (money, level and its strip, path progress, keys, boss health), the
// sound and vibration toggles, restart and the test level's leave button, the lessons, the
// first-run rating request and the connectivity guard. At the end of a level it slides the HUD
// away and hands over to the win or the lose screen.
//
// It also carries the touch input of play (GameUITouch.cpp): a full-screen control panel reports
// the finger's press and release, and while the finger is down its drag goes to the level
// controller every frame, in control units of 0.6 % of the screen width.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class BonusMiniGamePanel;
class ChangeEnemySkinPopup;
class ChestWindow;
class Image;
class RageModePopup;
class RewardFlight;
class StartBoostersPanel;
class Text;

class GameUI : public Component {
 public:
  static inline Ref<GameUI> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;

  // --- Touch input ---------------------------------------------------------------------------
  void StartHolding();
  void FinishHolding();
  // After `delay` seconds the control panel starts (true) or stops (false) taking touches.
  void ChangeControlStatus(bool status, float delay);

  // --- Called by the rest of the level ---------------------------------------------------------
  void ShowWinPanelDelay(float delay);
  void ShowWinPanel();
  void ShowLosePanelDelay(float delay);
  void ShowLosePanel();
  void ShowKeyPanel();
  void UpdateProgressBar(float p);
  // 0: the first lesson, 1: the second, anything else: the throwing-enemy lesson.
  void ShowTutoiral(std::int32_t stageNum);
  void HideTutorial(std::int32_t stageNum);
  void ShowBossHealthPanel();
  // The boss bar shows the giant's lives left out of its total, in the colour of that count.
  void UpdateBossHealthPanel(std::int32_t current, std::int32_t total);
  void HideBossHealthPanel();
  void UpdateMoney();
  // The won reward flies from `from` into the money counter, which counts up from `before` to
  // the `saved` money (the money is already saved: this is only what the player sees). The
  // seconds until the last coin is in.
  float FlyRewardToMoney(const GameObject* from, std::int32_t before, std::int32_t saved);
  void ShowSkinButton();
  void RatePopupClosedMethod();
  void CallToShowInAppReview();
  void RegularCheckInternetConnection();
  // Hides the swipe hint, shows the throw hint and puts the throwing weapon in hand.
  void ChangeBatToKnife();
  // The start booster offer, if the start screen is still up (GameUIOffers.cpp).
  void ShowStartBoosters();

  // --- Buttons --------------------------------------------------------------------------------
  void StartPanelClick();
  void OpenSkinShopClick();
  void RestartButtonClick();
  void QuitTestLevelClick();
  void SoundButtonClick();
  void VibrateButtonClick();
  void StartBonusLevelClick();
  void SuperPowerNoThanksClick();
  // The screen point whose press aims the hands `yaw` degrees right and `pitch` degrees up of
  // their rest: the press measure turned round, for the attract mode's bot.
  Vector2 PointerForAim(float yaw, float pitch) const;

 private:
  friend void RegisterScreenTypes();
  friend class AutoplayBot;  // the attract mode reads the screens a player would see

  void OpenChestRoom();
  Vector3 PressDelta(Vector2 pointer) const;
  // Ends the hold of play without a release: the level is over.
  void LetGoOfPlay();
  GameObject* LessonPanel(std::int32_t stageNum) const;
  void RecordHomesAndHide();
  void Slide(Ref<Transform> element, Vector3 to, float time);
  void ShowLevelStrip(std::int32_t level);
  void ShowAffordability();
  void ShowToggle(Image* button, bool on, const Sprite& onSprite, const Sprite& offSprite);
  Routine CheckInternetConnection();
  Routine RequestReviews();
  // The offers of the start tap and the end of a bonus level (GameUIOffers.cpp): true when one
  // took over.
  bool OfferBeforeStart();
  bool ShowBonusFinish();
  void OfferStartBoosters(std::int32_t level);

  // Panels and widgets.
  Ref<GameObject> _startPanel;
  Ref<GameObject> _bonusLevelStartPanel;
  Ref<GameObject> _superPowerPanel;
  Ref<GameObject> _batTutorialPanel;
  Ref<GameObject> _throwTutorialPanel;
  Ref<GameObject> _firstLessonPanel;
  Ref<GameObject> _secondLessonPanel;
  Ref<GameObject> _throwingEnemyLessonPanel;
  Ref<Image> _blackCurtain;
  Ref<Image> _progressBarImage;
  Ref<Transform> _moneyPanel;
  Ref<Transform> _progressPanel;
  Ref<Transform> _keyPanel;
  Ref<Transform> _levelProgressPanel;
  Ref<Transform> _bossHealthPanel;
  Ref<Transform> _skinButton;
  Ref<Transform> _restartButton;
  std::vector<Ref<Image>> _keysIcons;
  std::vector<Ref<Image>> _levelProgressIcons;
  Ref<Image> _newZoneLogo;
  Ref<Text> _moneyText;
  Ref<RewardFlight> _rewardFlight;
  Ref<Text> _levelText;
  Ref<GameObject> _allowToBuySign;
  Ref<GameObject> _winPanel;
  Ref<ChestWindow> _chestWindow;
  Ref<GameObject> _losePanel;
  Ref<GameObject> _ratePanel;
  Ref<GameObject> _internetLossWindow;
  Ref<Image> _bossHealthBar;
  Ref<Image> _soundButton;
  Ref<Image> _vibrateButton;
  Ref<Image> _controlCameraPanel;
  Ref<BonusMiniGamePanel> _bonusLevelFinishPanel;
  Ref<ChangeEnemySkinPopup> _changeSkinPopup;
  Ref<RageModePopup> _rageModePopup;
  Ref<StartBoostersPanel> _startBoostersPanel;
  // The booster offer comes on the start screen of bat levels from this level on (0: never),
  // every that many levels (0: on each).
  std::int32_t _startBoostersFromLevel = 0;
  std::int32_t _startBoostersEvery = 0;

  // Sprites and colours.
  Sprite _keyOnSprite;
  Sprite _levelDoneSprite;
  Sprite _levelActiveSprite;
  std::vector<Sprite> _newZoneSprites;
  Sprite _soundButtonOn;
  Sprite _soundButtonOff;
  Sprite _vibrateButtonOn;
  Sprite _vibrateButtonOff;
  std::vector<Color> _healthbarColors;
  // Where the connectivity guard asks; any reliably reachable public address.
  std::string _connectivityCheckAddress = "https://www.debian.org/";

  // Home positions, recorded when the level starts.
  Vector3 _moneyPanelPos;
  Vector3 _progressPanelPos;
  Vector3 _keyPanelPos;
  Vector3 _skinButtonPos;
  Vector3 _restartButtonPos;
  Vector3 _levelProgressPanelPos;
  Vector3 _bossHealthPanelPos;

  // Touch input.
  Vector3 _startMousePos;
  // Offset of the aiming centre from the screen centre, in pixels.
  Vector3 _controlHelperZonePos;
  // Extra downward offset of the aim, in pixels.
  std::int32_t _batHeigthKoef = 0;
  bool _isPlayerHolding = false;
  bool _isFirstSwipe = true;

  std::int32_t _money = 0;
  bool _isPopUpShowed = false;
  // A review request is running.
  bool _reviewManager = false;
  bool _playReviewInfo = false;
};

}  // namespace klonkeroo
