// The shop's draw: which locked skin of the shown tab a purchase or a rewarded video wins, the
// shuffle of highlights that shows it, and the unlock once the shuffle lands.

#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "core/SavedKeys.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/objects/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/timing/Time.h"
#include "screens/ShopManager.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

constexpr std::int32_t kFirstShopSkin = 1;
constexpr std::int32_t kLastShopSkin = 5;
// The k-th highlight (k = 1 ... 5) stays lit for (8 - k) x 0.07 s; the first waits 0.56 s.
constexpr float kShuffleTick = 0.07f;
constexpr std::int32_t kShuffleTicks = 8;

const char* const kUnlockFamilies[] = {"OpenBatSkin", "OpenTrailSkin", "OpenHandSkin"};

SoundManager* SoundOn() {
  const GameController* controller = GameController::Instance.Get();
  if (controller == nullptr || !controller->Sound) return nullptr;
  return SoundManager::Instance.Get();
}

}  // namespace

bool ShopManager::StartGetNewSkin(std::int32_t price) {
  const std::vector<std::int32_t>& open = *TabAt(_currentGridNumber).Open;
  std::int32_t locked = 0;
  std::int32_t highest = -1;
  for (std::int32_t i = 0; i <= kLastShopSkin && static_cast<std::size_t>(i) < open.size(); ++i) {
    if (open[static_cast<std::size_t>(i)] != 0) continue;
    ++locked;
    highest = i;
  }
  if (locked == 0) return false;

  // The highlights are drawn now, each differing from the one before and locked, so that the
  // last one (the skin won) can be saved at once with the payment.
  std::int32_t previous = _currentOpenedSkinNumber;
  if (locked == 1) {
    _shuffleEntries.fill(highest);
  } else {
    for (std::int32_t& entry : _shuffleEntries) {
      std::int32_t drawn = previous;
      while (drawn == previous || open[static_cast<std::size_t>(drawn)] != 0) {
        drawn = Random::Range(kFirstShopSkin, kLastShopSkin + 1);
      }
      entry = drawn;
      previous = drawn;
    }
  }
  const std::int32_t won = _shuffleEntries.back();

  // Ownership before money: should the game stop between the two writes, the player keeps the
  // money rather than losing it for nothing.
  Prefs::SetInt(SavedKeys::Numbered(kUnlockFamilies[_currentGridNumber], won + 1), 1);
  if (price > 0) {
    _currentMoney -= price;
    Prefs::SetInt("Money", _currentMoney);
  }
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    std::vector<std::int32_t>& owned = _currentGridNumber == 1   ? global->OpenTrailSkin
                                       : _currentGridNumber == 2 ? global->OpenHandSkin
                                                                 : global->OpenBatSkin;
    if (static_cast<std::size_t>(won) < owned.size()) owned[static_cast<std::size_t>(won)] = 1;
    global->CurrentOpenSkinsCount += 1;
    if (price > 0) global->SetMoney(_currentMoney);
  }
  _pendingSkinNumber = won;

  if (locked == 1) {
    _currentOpenedSkinNumber = won;
    ContinueGetNewSkin();
    return true;
  }
  _timerCounter = 0;
  _skinTimer = static_cast<float>(kShuffleTicks) * kShuffleTick;
  _openSkinAnimationActive = true;
  ShowBuyButton();
  return true;
}

void ShopManager::Update() {
  if (!_openSkinAnimationActive) return;
  _skinTimer -= Time::DeltaTime();
  if (_skinTimer > 0.0f) return;
  ShuffleStep();
}

void ShopManager::ShuffleStep() {
  ++_timerCounter;
  if (_timerCounter > kShuffleSteps) {
    _openSkinAnimationActive = false;
    SetHighlight(_currentOpenedSkinNumber, false);
    ContinueGetNewSkin();
    return;
  }
  SetHighlight(_currentOpenedSkinNumber, false);
  _currentOpenedSkinNumber = _shuffleEntries[static_cast<std::size_t>(_timerCounter - 1)];
  SetHighlight(_currentOpenedSkinNumber, true);
  _skinTimer = static_cast<float>(kShuffleTicks - _timerCounter) * kShuffleTick;
  if (SoundManager* sound = SoundOn()) sound->PlayRandomSkin();
}

void ShopManager::SetHighlight(std::int32_t entry, bool on) {
  std::vector<Ref<GameObject>>& marks = *TabAt(_currentGridNumber).RandomMarks;
  if (entry < 0 || static_cast<std::size_t>(entry) >= marks.size()) return;
  if (GameObject* mark = marks[static_cast<std::size_t>(entry)].Get()) mark->SetActive(on);
}

void ShopManager::ContinueGetNewSkin() {
  const std::int32_t won = _currentOpenedSkinNumber;
  _pendingSkinNumber = -1;
  std::vector<std::int32_t>& open = *TabAt(_currentGridNumber).Open;
  if (static_cast<std::size_t>(won) < open.size()) open[static_cast<std::size_t>(won)] = 1;
  Equip(_currentGridNumber, won);
  ShowPrice();
  ShowBuyButton();
  ShowIcons();
  if (SoundManager* sound = SoundOn()) sound->PlayOpenSkin();
}

void ShopManager::OpenSkinByRV() {
  if (!_isOpen || _rewardedWaiting || _pendingSkinNumber >= 0) return;
  _rewardedWaiting = true;
  const std::int32_t request = ++_rewardedRequest;
  // The shop may be closed, or the scene gone, when the result comes; a result for an older
  // request, or a second one for this request, finds the request number moved on.
  Ref<ShopManager> self(this);
  Services::Ads().ShowRewardedVideo("Shop", [self, request](bool watched) {
    ShopManager* shop = self.Get();
    if (shop == nullptr || shop->_rewardedRequest != request || !shop->_rewardedWaiting) return;
    shop->_rewardedWaiting = false;
    ++shop->_rewardedRequest;
    if (watched && shop->_isOpen && shop->_pendingSkinNumber < 0) shop->StartGetNewSkin(0);
  });
}

}  // namespace klonkeroo
