/*
 * Runs the end of a bonus level: it turns the level's coins into money, lets a well-timed tap fix
 * the multiplier, then pays and moves on. Start records the resting places and moves the parts off
 * screen, so it has to run before ShowBonusPanel, which slides them back and works out _money.
 * Update keeps _lastMultiplier in step with the pointer while _isCheckPointer is set. Either
 * button clears that flag and leads, the claim by way of ShowClaimedRVDelay, to the flying coins
 * and to HideMiniGamePanel, which pays.
 */
#include "screens/BonusMiniGamePanel.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "core/SaturatingCount.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PopupParts.h"
#include "screens/WordIDs.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kAbove{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kBelow{0.0f, -1000.0f, 0.0f};
constexpr Vector3 kFarBelow{0.0f, -2000.0f, 0.0f};
constexpr std::int32_t kMoneyPerCoin = 15;
// A coin flies off for every 20 of a claim and every 10 of a refusal.
constexpr std::int32_t kClaimMoneyPerCoin = 20;
constexpr std::int32_t kRefuseMoneyPerCoin = 10;
constexpr float kCoinStep = 0.1f;
// Seconds added to 0.1 per coin before leaving. The last of n coins lands 0.1 × n + 0.3 s after
// the start, so 12 coins are down by 1.5 s and the panel leaves at 2.3 s.
constexpr float kLeaveAfterCoins = 1.1f;

// UpTo is the outer edge of a zone, measured from the middle. Entries must stay sorted by rising
// UpTo, since the first match wins.
struct Zone {
  float UpTo;
  std::int32_t Multiplier;
};
// By the pointer's distance from the middle of the scale; a border belongs to the inner zone.
constexpr Zone kZones[] = {{50.0f, 5}, {155.0f, 4}, {260.0f, 3}};
constexpr std::int32_t kOuterMultiplier = 2;

}  // namespace

// The sign of x is dropped, so both halves of the scale pay alike: -120 misses 50, fits 155 and
// gives 4, while 261 passes every zone and gives 2.
std::int32_t BonusMiniGamePanel::MultiplierAt(float x) {
  const float distance = std::abs(x);
  for (const Zone& zone : kZones) {
    if (distance <= zone.UpTo) return zone.Multiplier;
  }
  return kOuterMultiplier;
}

void BonusMiniGamePanel::Start() {
  if (Image* background = _blackBackground.Get()) background->Color = Color{0, 0, 0, 0};
  _finishTopPanelPos = popup::HomeOf(_finishTopPanel);
  _claimButtonPos = popup::HomeOf(_claimButton);
  _noThanksButtonPos = popup::HomeOf(_noThanksButton);
  _miniGamePointerPanelPos = popup::HomeOf(_miniGamePointerPanel);
  // The scale is read before it is zeroed; ShowBonusPanel grows the chest back to the saved value.
  if (Transform* chest = _chestZone.Get()) {
    _chestZoneScale = chest->LocalScale();
    chest->SetLocalScale(Vector3{});
  }
  popup::Place(_finishTopPanel, _finishTopPanelPos + kAbove);
  popup::Place(_claimButton, _claimButtonPos + kBelow);
  popup::Place(_noThanksButton, _noThanksButtonPos + kBelow);
  popup::Place(_miniGamePointerPanel, _miniGamePointerPanelPos + kBelow);
  popup::Show(_yourRewardText, false);
  GetGameObject().SetActive(false);
}

void BonusMiniGamePanel::ShowBonusPanel() {
  if (Image* background = _blackBackground.Get()) background->SetEnabled(true);
  popup::Show(_finishTopPanel, true);
  popup::Show(_chestZone, true);
  popup::Show(_miniGamePointerPanel, true);
  popup::Show(_claimButton, true);
  popup::Show(_noThanksButton, true);

  if (_blackBackground) StartRoutine(LerpFunctions::ChangeImageAlpha(_blackBackground, 0.6f, 0.3f));
  popup::Slide(*this, _finishTopPanel, _finishTopPanelPos, 0.5f);
  if (_chestZone) StartRoutine(LerpFunctions::LocalScale(_chestZone, _chestZoneScale, 0.5f));
  if (_miniGamePointerPanel) {
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(0.5f, _miniGamePointerPanel,
                                                             _miniGamePointerPanelPos, 0.5f));
  }
  if (_claimButton)
    StartRoutine(
        LerpFunctions::LocalSmoothMovementWithDelay(0.5f, _claimButton, _claimButtonPos, 0.5f));
  // The plain money is offered last.
  if (_noThanksButton)
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(2.5f, _noThanksButton,
                                                             _noThanksButtonPos, 0.5f));

  const GameController* controller = GameController::Instance.Get();
  // Without a controller the level counts as 0 coins and the panel still runs. 8 coins make 120,
  // the amount both buttons build on.
  _money = (controller != nullptr ? controller->MoneyOnLevel : 0) * kMoneyPerCoin;
  const std::string plain = std::to_string(_money) + " " + Word(WordIDs::IsEnough);
  popup::SetText(_noThanksText.Get(), plain);
  popup::SetText(_noThanksShadowText.Get(), plain);
}

void BonusMiniGamePanel::Update() {
  // Once a button clears the flag, the label and _lastMultiplier keep the last frame's values, so
  // a claim pays by the multiplier its button showed.
  if (!_isCheckPointer) return;
  const Transform* pointer = _miniGamePointer.Get();
  // No pointer counts as the middle of the scale and gives x5.
  const std::int32_t m = MultiplierAt(pointer != nullptr ? pointer->LocalPosition().x : 0.0f);
  const std::string label = Word(WordIDs::Claim) + std::to_string(_money * m);
  popup::SetText(_claimButtonText.Get(), label);
  popup::SetText(_claimButtonShadowText.Get(), label);
  _lastMultiplier = m;
}

void BonusMiniGamePanel::StopPointer() {
  _isCheckPointer = false;
  // Switching the Animator off leaves the pointer where it stood, and ShowClaimedRVDelay later
  // takes that position as the source of the coins.
  if (const Transform* pointer = _miniGamePointer.Get()) {
    if (Animator* sweep = pointer->GetGameObject().GetComponent<Animator>())
      sweep->SetEnabled(false);
  }
}

void BonusMiniGamePanel::ClaimButtonClick() {
  // The flag doubles as a lock: the first click on either button clears it and later clicks on
  // both do nothing, so a single payout is scheduled.
  if (!_isCheckPointer) return;
  StopPointer();
  if (_claimButton)
    StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(0.2f, _claimButton,
                                                             _claimButtonPos + kFarBelow, 0.5f));
  Invoke("ShowClaimedRVDelay", 0.5f);
}

void BonusMiniGamePanel::ShowClaimedRVDelay() {
  // The video is a thank-you: the multiplied money is paid whatever comes of it.
  Services::Ads().ShowRewardedVideo("BonusMiniGame", [](bool) {});
  ShowReward();
  popup::Show(_noThanksButton, false);
  if (_claimButton)
    StartRoutine(LerpFunctions::LocalLinearMovement(_claimButton, _claimButtonPos + kBelow, 0.3f));
  if (_noThanksButton)
    StartRoutine(
        LerpFunctions::LocalLinearMovement(_noThanksButton, _noThanksButtonPos + kBelow, 0.3f));
  const Transform* pointer = _miniGamePointer.Get();
  const Vector3 from = pointer != nullptr ? pointer->LocalPosition() : Vector3{};
  const Vector3 to{0.6f * static_cast<float>(Screen::Width()),
                   0.6f * static_cast<float>(Screen::Height()), 0.0f};
  // The count follows the plain money, not the multiplied one: 120 sends 6 coins, and 15 sends
  // none.
  FlyCoins(_money >= kClaimMoneyPerCoin ? _money / kClaimMoneyPerCoin : 0, from, true, to);
  // Divided as floats, so a remainder lengthens the wait a little: 30 sends one coin and leaves
  // after 0.15 + 1.1 = 1.25 s.
  Invoke("HideMiniGamePanel",
         static_cast<float>(_money) / static_cast<float>(kClaimMoneyPerCoin) * kCoinStep +
             kLeaveAfterCoins);
}

void BonusMiniGamePanel::NoThanksButtonClick() {
  if (!_isCheckPointer) return;
  StopPointer();
  // Overrides the multiplier left by the last Update. It has to come before ShowReward, which
  // prints the product; HideMiniGamePanel later pays with the same value.
  _lastMultiplier = 1;
  ShowReward();
  if (_miniGamePointerPanel)
    StartRoutine(LerpFunctions::LocalScale(_miniGamePointerPanel, Vector3{}, 0.3f));
  if (_claimButton)
    StartRoutine(LerpFunctions::LocalLinearMovement(_claimButton, _claimButtonPos + kBelow, 0.3f));
  if (_noThanksButton)
    StartRoutine(
        LerpFunctions::LocalLinearMovement(_noThanksButton, _noThanksButtonPos + kBelow, 0.3f));
  const Vector3 to{0.7f * static_cast<float>(Screen::Width()),
                   0.7f * static_cast<float>(Screen::Height()), 0.0f};
  const std::int32_t coins = _money >= kRefuseMoneyPerCoin ? _money / kRefuseMoneyPerCoin : 0;
  FlyCoins(coins, _noThanksButtonPos, false, to);
  Invoke("HideMiniGamePanel",
         static_cast<float>(_money / kRefuseMoneyPerCoin) * kCoinStep + kLeaveAfterCoins);
}

void BonusMiniGamePanel::ShowReward() {
  const std::string line =
      Word(WordIDs::YOURREWARD) + " " + std::to_string(_money * _lastMultiplier);
  popup::Show(_yourRewardText, true);
  popup::SetText(_yourRewardText.Get(), line);
  popup::SetText(_yourRewardShadowText.Get(), line);
}

void BonusMiniGamePanel::FlyCoins(std::int32_t count, Vector3 from, bool aroundPointer,
                                  Vector3 to) {
  if (!_coin) return;
  Transform& panel = GetTransform();
  Transform* spawnUnder =
      aroundPointer && _miniGamePointerPanel ? _miniGamePointerPanel.Get() : &panel;
  // The coins are spawned together and only their start times are staggered. Coin i grows from
  // `at` to at + 0.1 s and then flies until at + 0.4 s; for i = 5 that is 0.5 to 0.9 s.
  for (std::int32_t i = 0; i < count; ++i) {
    const float at = kCoinStep * static_cast<float>(i);
    GameObject* coin =
        Pool::Spawn(_coin, spawnUnder->Position(), Quaternion::Identity(), at + 0.6f, spawnUnder);
    // An empty result drops the remaining coins; the caller schedules the leaving separately, so
    // it still goes ahead.
    if (coin == nullptr) return;
    Transform& t = coin->GetTransform();
    const float r1 = Random::Range(-40.0f, 40.0f);
    const float r2 = Random::Range(15.0f, 50.0f);
    t.SetLocalPosition(from + Vector3{r1, r2, 0.0f});
    // Same local numbers under the panel: the scale and the panel share their origin.
    if (spawnUnder != &panel) {
      const Vector3 local = t.LocalPosition();
      t.SetParent(&panel, false);
      t.SetLocalPosition(local);
    }
    // Zero size hides the coin until its own delay has passed.
    t.SetLocalScale(Vector3{});
    StartRoutine(LerpFunctions::LocalScaleWithDelay(at, &t, Vector3{1.0f, 1.0f, 1.0f}, 0.1f));
    StartRoutine(LerpFunctions::LocalLinearMovementWithDelay(&t, to, 0.3f, at + 0.1f));
  }
}

void BonusMiniGamePanel::HideMiniGamePanel() {
  if (_left) return;
  _left = true;
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  if (global == nullptr) return;
  global->SetLevel(SaturatingAdd(global->Level(), 1));
  // The product is formed in 64 bits before the addition, so a large reward does not wrap at 32
  // bits.
  global->SetMoney(
      SaturatingAdd(global->Money(), static_cast<std::int64_t>(_money) * _lastMultiplier));
  // The level and its reward in one transaction, then into the store's main file: a level's end.
  Prefs::SetInts({{"Level", global->Level()}, {"Money", global->Money()}});
  Prefs::Checkpoint();
  global->DeathCount = 0;
  global->LoadNextScene();
}

}  // namespace klonkeroo
