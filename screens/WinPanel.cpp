/*
 * Shows the reward for a won level, counts the win towards a locked finish skin, and turns the
 * player's choice into saved progress and a load of the next level. UpdateWinPanel() fills and
 * slides in the screen; when the skin's progress is full, ShowProgress() schedules
 * GoToOpenSkinStage(), which swaps the reward view for the skin offer. The plain claim, the
 * refusal and both video callbacks meet in WinButtonClick(), which pays, saves and starts loading.
 * Start() must have run first, because it records the positions the slides return to and lets
 * presses count. The flags behind TakesPresses() then keep the payment to one.
 */
#include "screens/WinPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/GlobalGameManager.h"
#include "core/SaturatingCount.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr std::int32_t kFinishSkins = 3;
// Finish skin n is bat skin n + 6 (0-based), saved under "OpenBatSkin" + (n + 7).
constexpr std::int32_t kFirstFinishBatSkin = 6;
// Used for both the label and the claim, so the amount offered and the amount paid come from the
// same factor.
constexpr std::int32_t kX5 = 5;
// The progress bar takes 1.0 s to fill, so the player sees it full for 0.4 s before the stage
// changes.
constexpr float kOpenSkinStageAfter = 1.4f;
constexpr float kActivateNextSceneAfter = 1.0f;
constexpr float kCurtainFade = 0.5f;

constexpr Vector3 kUp{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kDown{0.0f, -2000.0f, 0.0f};
constexpr Vector3 kLeft{-2000.0f, 0.0f, 0.0f};
constexpr Vector3 kStageScale{1.3f, 1.3f, 1.3f};

// Keys count from 1 while n counts from 0: n = 0 gives "FinishSkin1Opened".
std::string FinishSkinKey(std::int32_t n) {
  return "FinishSkin" + std::to_string(n + 1) + "Opened";
}

// The first child's label repeats the text, a shade behind it.
void SetLabelWithShadow(Text* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  if (Transform* shadow = label->GetTransform().GetChild(0)) {
    if (Text* shade = shadow->GetGameObject().GetComponent<Text>()) shade->SetText(text);
  }
}

void SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

template <class T>
void SetActive(const Ref<T>& element, bool active) {
  if (T* e = element.Get()) e->GetGameObject().SetActive(active);
}

// A GameObject is switched directly, whereas the general version goes from a component to its
// object.
template <>
void SetActive(const Ref<GameObject>& element, bool active) {
  if (GameObject* e = element.Get()) e->SetActive(active);
}

template <class T>
Transform* TransformOf(const Ref<T>& element) {
  T* e = element.Get();
  return e != nullptr ? &e->GetTransform() : nullptr;
}

// Moves an element by `offset` at once and returns where it stood.
Vector3 Displace(Transform* t, Vector3 offset) {
  // The zero vector for a missing element is never used as a target: the `back` step in
  // GoToOpenSkinStage() skips null transforms.
  if (t == nullptr) return Vector3{};
  const Vector3 stood = t->LocalPosition();
  t->SetLocalPosition(stood + offset);
  return stood;
}

}  // namespace

void WinPanel::Start() {
  const auto home = [](const Ref<Transform>& t) { return t ? t->LocalPosition() : Vector3{}; };
  // Read before the elements are moved below, since the later slides use these positions as their
  // targets.
  _finishHeadPanelPos = home(_finishHeadPanel);
  _finishButtonPos = home(_finishButton);
  _finishRewardPanelPos = home(_finishRewardPanel);
  _x5ButtonPos = home(_x5Button);
  if (Image* background = _finishBackground.Get()) background->Color = Color{0, 0, 0, 0};
  if (Transform* t = _finishHeadPanel.Get()) t->SetLocalPosition(_finishHeadPanelPos + kUp);
  if (Transform* t = _finishButton.Get()) t->SetLocalPosition(_finishButtonPos + kDown);
  if (Transform* t = _finishRewardPanel.Get()) t->SetLocalPosition(_finishRewardPanelPos + kLeft);
  if (Transform* t = _x5Button.Get()) t->SetLocalPosition(_x5ButtonPos + kDown);
  GetGameObject().SetActive(false);
  _setUp = true;
}

// Relies on Start() for the home positions. The texts are filled and the elements activated while
// still off screen, and the slides start last.
void WinPanel::UpdateWinPanel(std::int32_t money) {
  _money = money;
  SetLabelWithShadow(_rewardMoneyText.Get(), std::to_string(_money));
  // The product is capped instead of wrapping round, so a huge reward cannot show as a negative
  // number.
  SetText(_x5ButtonRewardText.Get(), std::to_string(SaturatingMultiply(_money, kX5)));
  SetText(_x5ButtonRewardShadowText.Get(), std::to_string(SaturatingMultiply(_money, kX5)));

  if (Image* background = _finishBackground.Get()) background->SetEnabled(true);
  SetActive(_finishHeadPanel, true);
  SetActive(_finishButton, true);
  SetActive(_finishRewardPanel, true);
  SetActive(_x5Button, true);

  if (ChooseFinishSkin()) {
    ShowProgress();
  } else {
    // With no skin left to earn, ShowProgress() is not run: current keeps its initial 0 and total
    // its 4, so WinButtonClick() does not take this for a skipped skin.
    SetActive(_newSkinPanel, false);
  }

  if (_finishBackground)
    StartRoutine(LerpFunctions::ChangeImageAlpha(_finishBackground, 0.3f, 0.3f));
  Slide(_finishHeadPanel, _finishHeadPanelPos, 0.6f);
  Slide(_finishButton, _finishButtonPos, 1.0f);
  Slide(_x5Button, _x5ButtonPos, 0.6f);
  Slide(_finishRewardPanel, _finishRewardPanelPos, 0.6f);
}

// Searches from the saved number to the end, then from the start up to it. With a saved number of
// 1 and only skin 0 locked, the first loop finds nothing at 1 and 2, and the second picks 0. When
// none is locked, the saved number stays as it is and the result is false.
bool WinPanel::ChooseFinishSkin() {
  std::array<bool, kFinishSkins> locked{};
  bool anyLocked = false;
  for (std::int32_t n = 0; n < kFinishSkins; ++n) {
    locked[static_cast<std::size_t>(n)] = Prefs::GetInt(FinishSkinKey(n)) == 0;
    anyLocked = anyLocked || locked[static_cast<std::size_t>(n)];
  }
  _currentOpenedSkinNumber = Prefs::GetInt("FinishSkinCurrentNumber");
  // The saved number is only where the search starts: the first locked skin at or after it,
  // then from the first one.
  const std::int32_t from = _currentOpenedSkinNumber;
  bool found = false;
  // A negative saved number starts at 0, and the second loop then has nothing to do. A number of 3
  // or more skips this loop, and the second one covers the three skins.
  for (std::int32_t n = std::max(from, 0); n < kFinishSkins && !found; ++n) {
    if (locked[static_cast<std::size_t>(n)]) {
      _currentOpenedSkinNumber = n;
      found = true;
    }
  }
  for (std::int32_t n = 0; n < std::min(from, kFinishSkins) && !found; ++n) {
    if (locked[static_cast<std::size_t>(n)]) {
      _currentOpenedSkinNumber = n;
      found = true;
    }
  }
  return anyLocked && found;
}

void WinPanel::ShowProgress() {
  SetActive(_newSkinPanel, true);
  const std::size_t skin = static_cast<std::size_t>(_currentOpenedSkinNumber);
  if (skin < _newSkins.size()) {
    if (Image* logo = _newSkinFillerLogo.Get()) logo->Sprite = _newSkins[skin];
    if (Image* logo = _newSkinOpenedLogo.Get()) logo->Sprite = _newSkins[skin];
  }

  // This win is counted here, on display, not when the reward is claimed. With 2 saved and a total
  // of 4, current becomes 3, the bar runs from 0.5 to 0.75 and the counter shows 75%.
  current = SaturatingAdd(Prefs::GetInt("FinishSkinCurrentProgress"), 1);
  // A level opened on its own on a fresh store has no total yet; keep the first-run 4 rather
  // than dividing by nothing.
  const std::int32_t savedTotal = Prefs::GetInt("FinishSkinTotalProgress");
  if (savedTotal > 0) total = savedTotal;

  // A float, so that the divisions below keep their fractions; whole numbers would give 0 until
  // the bar is full.
  const float share = static_cast<float>(total);
  if (_newSkinFiller) {
    StartRoutine(LerpFunctions::SmoothFillerAmount(_newSkinFiller,
                                                   static_cast<float>(current - 1) / share,
                                                   static_cast<float>(current) / share, 1.0f));
  }
  // Whole per cent, halves rounded up ("12.5" shows 13).
  const std::string percent =
      std::to_string(std::lround(static_cast<float>(current) * 100.0f / share)) + "%";
  SetText(_newSkinCounter.Get(), percent);
  SetText(_newSkinCounterShadow.Get(), percent);
  SetActive(_newSkinFillerLogo, true);

  if (current < total) {
    Prefs::SetInt("FinishSkinCurrentProgress", current);
    return;
  }
  // Progress is full, so both claim buttons go away and the player waits for the skin stage. Until
  // its "no thanks" button appears, ClaimButton() returns null.
  SetActive(_finishButton, false);
  SetActive(_x5Button, false);
  // The method is scheduled by its name as a string, so renaming it means changing this too.
  Invoke("GoToOpenSkinStage", kOpenSkinStageAfter);
  // Only the saved count starts over. The member current keeps its full value, by which
  // WinButtonClick() later recognises that a skin was on offer.
  Prefs::SetInt("FinishSkinCurrentProgress", 0);
}

void WinPanel::GoToOpenSkinStage() {
  // A claim already on its way out leaves the stage behind the curtain.
  if (_claimed) return;
  if (_finishBackground)
    StartRoutine(LerpFunctions::ChangeImageAlpha(_finishBackground, 0.8f, 0.5f));
  Slide(_finishHeadPanel, _finishHeadPanelPos + kUp, 0.3f);
  Slide(_x5Button, _x5ButtonPos + kDown, 0.3f);
  Slide(_finishButton, _finishButtonPos + kDown, 0.3f);
  // Downwards this time, not back to the left where it came from.
  Slide(_finishRewardPanel, _finishRewardPanelPos + kDown, 0.3f);
  if (GameObject* panel = _newSkinPanel.Get()) {
    StartRoutine(LerpFunctions::LocalScale(&panel->GetTransform(), Vector3{}, 0.3f));
    // Slightly longer than the 0.3 s shrink, so the panel is switched off only after it has shrunk
    // to nothing.
    StartRoutine(LerpFunctions::Deactivate(_newSkinPanel, 0.35f));
  }

  // The stage comes in from off screen to where the scene put it.
  const Vector3 headHome = Displace(_finishSkinHeadPanel.Get(), kUp);
  const Vector3 getSkinHome = Displace(TransformOf(_getSkinButton), kDown);
  const Vector3 noThanksHome = Displace(_noThanksButton.Get(), kDown);
  Transform* logo = TransformOf(_newSkinOpenedLogo);
  Transform* shine = TransformOf(_newSkinOpenedShine);
  // Set to zero before the activation below, so that logo and shine grow from nothing instead of
  // showing at their scene size first.
  if (logo != nullptr) logo->SetLocalScale(Vector3{});
  if (shine != nullptr) shine->SetLocalScale(Vector3{});

  SetActive(_getSkinButton, true);
  SetActive(_noThanksButton, true);
  SetActive(_finishSkinHeadPanel, true);
  SetActive(_newSkinOpenedLogo, true);
  SetActive(_newSkinOpenedShine, true);

  if (logo != nullptr) StartRoutine(LerpFunctions::LocalScale(logo, kStageScale, 0.3f));
  if (shine != nullptr) StartRoutine(LerpFunctions::LocalScale(shine, kStageScale, 0.3f));
  const auto back = [this](Transform* t, Vector3 home) {
    if (t != nullptr)
      StartRoutine(LerpFunctions::LocalLinearMovementWithDelay(t, home, 0.3f, 0.0f));
  };
  back(_finishSkinHeadPanel.Get(), headHome);
  back(TransformOf(_getSkinButton), getSkinHome);
  back(_noThanksButton.Get(), noThanksHome);
}

void WinPanel::FinishX5ButtonClick() {
  if (!TakesPresses()) return;
  _videoPending = true;
  // The result comes on a later frame, maybe after the scene is gone: go through a Ref.
  Services::Ads().ShowRewardedVideo("FinishX5", [self = Ref<WinPanel>(this)](bool success) {
    WinPanel* panel = self.Get();
    if (panel == nullptr) return;
    // Must be cleared before the claim, because WinButtonClick() turns away any call while a video
    // is pending. After a failed video this also makes the buttons work again.
    panel->_videoPending = false;
    if (!success || panel->_claimed) return;
    panel->_x5WasWatched = true;
    panel->WinButtonClick(kX5);
  });
}

void WinPanel::FinishOpenSkinButtonClick() {
  if (!TakesPresses()) return;
  _videoPending = true;
  Services::Ads().ShowRewardedVideo("Finish", [self = Ref<WinPanel>(this)](bool success) {
    WinPanel* panel = self.Get();
    if (panel == nullptr) return;
    panel->_videoPending = false;
    if (!success || panel->_claimed) return;
    // Despite its name, the flag is set for the skin video too; WinButtonClick() reads it to leave
    // out the interstitial.
    panel->_x5WasWatched = true;
    panel->GetSkin();
  });
}

// Prepares the skin's writes and leaves the saving to WinButtonClick(), so _claimWrites must be
// filled before that call.
void WinPanel::GetSkin() {
  SetActive(_noThanksButton, false);
  SetActive(_getSkinButton, false);
  SetActive(_youClaimedTextObject, true);

  const std::int32_t n = _currentOpenedSkinNumber;
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    // For n = 2 the list index is 8, and the writes below are "FinishSkin3Opened" = 1, "BatSkin" =
    // 8 and "OpenBatSkin9" = 1. The list in memory is updated as well as the store, unless it is
    // too short to hold the index.
    const std::size_t bat = static_cast<std::size_t>(n + kFirstFinishBatSkin);
    if (bat < global->OpenBatSkin.size()) global->OpenBatSkin[bat] = 1;
  }
  // The new skin is equipped at once.
  _claimWrites = {{FinishSkinKey(n), 1},
                  {"BatSkin", n + kFirstFinishBatSkin},
                  {"OpenBatSkin" + std::to_string(n + kFirstFinishBatSkin + 1), 1}};

  // Tells WinButtonClick() that the skin was taken, so it does not record it as skipped. The
  // reward itself is paid once, without a multiplier.
  _skinWasClaimed = true;
  WinButtonClick(1);
}

void WinPanel::NoThanksButton() {
  WinButtonClick(1);
}

void WinPanel::WinButtonClick(std::int32_t k) {
  if (!TakesPresses()) return;
  // Set before anything else happens, so a second press or a late video result during the steps
  // below is turned away.
  _claimed = true;
  GlobalGameManager* global = GlobalGameManager::Instance.Get();

  // A player who just watched a video for us is spared the interstitial.
  if (!_x5WasWatched && global != nullptr && global->Level() > 1 && global->AdsEnabled) {
    Debug::Log("Show interstitial");
    Services::Ads().ShowInterstitial("", false);
  }

  // Full progress without a claim means the player declined. The start number moves on from 0 to 1
  // to 2 and back to 0; it may land on an open skin, since ChooseFinishSkin() searches on from
  // there. After a claim no move is needed, as the claimed skin is no longer locked.
  if (current == total && !_skinWasClaimed) {
    const std::int32_t skipped = _currentOpenedSkinNumber;
    _currentOpenedSkinNumber = skipped >= kFinishSkins - 1 ? 0 : skipped + 1;
    _claimWrites.emplace_back("FinishSkinCurrentNumber", _currentOpenedSkinNumber);
    Debug::Log("Скин #" + std::to_string(skipped) + " был пропущен, переходим к следующему");
  }

  // Taken before the reward is added, because the money counter needs the old amount to count up
  // from.
  const std::int32_t moneyBefore = global != nullptr ? global->Money() : 0;
  if (global != nullptr) {
    // Widened before multiplying: 5 times 500,000,000 is 2,500,000,000, more than 32 bits with a
    // sign can hold.
    global->SetMoney(SaturatingAdd(global->Money(), static_cast<std::int64_t>(k) * _money));
    global->SetLevel(SaturatingAdd(global->Level(), 1));
    global->DeathCount = 0;
    _claimWrites.emplace_back("Level", global->Level());
    _claimWrites.emplace_back("Money", global->Money());
  }
  // One transaction: a kill can no longer leave the level raised and its reward unpaid.
  Prefs::SetInts(_claimWrites);
  _claimWrites.clear();
  // The level's end is a safe point: the main file alone now holds the player's progress.
  Prefs::Checkpoint();

  // The reward flies into the money counter while the curtain, already down to take every
  // touch, waits clear; it then darkens in time for the next level.
  float flight = 0.0f;
  if (global != nullptr) {
    if (GameUI* ui = GameUI::Instance.Get()) {
      const Transform* from = _finishRewardPanel.Get();
      flight = ui->FlyRewardToMoney(from != nullptr ? &from->GetGameObject() : nullptr, moneyBefore,
                                    global->Money());
    }
  }
  if (Image* curtain = _blackCurtain.Get()) {
    curtain->Color = Color{0, 0, 0, 0};
    curtain->GetGameObject().SetActive(true);
    // The fade must end before the next scene is activated at 1.0 s, so the wait is at most 0.5 s.
    // A flight of 0.2 s gives black at 0.7 s; one of 0.8 s is cut to 0.5 s and gives black at 1.0
    // s.
    const float wait = std::clamp(flight, 0.0f, kActivateNextSceneAfter - kCurtainFade);
    StartRoutine(LerpFunctions::ColorToColor(_blackCurtain, Color{0, 0, 0, 0}, Color{0, 0, 0, 1},
                                             kCurtainFade, wait));
  }

  // Without the manager there is no next level to go to: the curtain stays down.
  if (global == nullptr) return;
  asyncOperation = SceneManager::LoadSceneAsync(global->GetNextSceneName());
  // Loading runs in the background but the switch is held back until LoadScene() allows it, which
  // leaves time for the reward's flight and the fade.
  if (asyncOperation) asyncOperation->AllowSceneActivation = false;
  Invoke("LoadScene", kActivateNextSceneAfter);
}

void WinPanel::LoadScene() {
  if (asyncOperation) asyncOperation->AllowSceneActivation = true;
}

// Reloads the current scene without paying or raising the level. After a claim it does nothing, so
// it cannot interfere with the change of scene.
void WinPanel::RestartButtonClick() {
  if (_claimed) return;
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void WinPanel::Slide(Ref<Transform> element, Vector3 to, float time) {
  if (element) StartRoutine(LerpFunctions::LocalSmoothMovement(element, to, time));
}

// The finish button comes first. ActiveInHierarchy() also takes in the parents, so a button on a
// hidden panel does not count as shown.
const GameObject* WinPanel::ClaimButton() const {
  const auto shown = [](const Ref<Transform>& button) -> const GameObject* {
    const Transform* t = button.Get();
    return t != nullptr && t->GetGameObject().ActiveInHierarchy() ? &t->GetGameObject() : nullptr;
  };
  if (const GameObject* finish = shown(_finishButton)) return finish;
  return shown(_noThanksButton);
}

}  // namespace klonkeroo
