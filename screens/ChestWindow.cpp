/*
 * Lets the player spend keys on nine chests of random prizes, then offers one more set of keys for
 * a rewarded video. Start parks the parts off screen, draws the prizes and hides the window, so it
 * must run before ShowChestWindow brings the parts back. OpenChest spends a key, saves the money
 * and, at the last key, either calls OfferExtraKeys or schedules the closing. isRewardKeys tells
 * the two rounds apart: TakeExtraKeys sets it, and the last key of that round can win a skin.
 */
#include "screens/ChestWindow.h"

#include <string>

#include "core/GlobalGameManager.h"
#include "core/SaturatingCount.h"
#include "core/SavedKeys.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Services.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GameUI.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr Vector3 kUp{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kDown{0.0f, -1000.0f, 0.0f};
constexpr Vector3 kOne{1.0f, 1.0f, 1.0f};
// The top prize once every chest skin is won: the chest that drew 9 holds this many times the
// multiplier instead of 9 times.
constexpr std::int32_t kBestPrizeFactor = 50;
// Draws run from 1 to this number. It must not be smaller than kChests, or the search for an
// unused number in SetUpRewards never ends.
constexpr std::int32_t kTopDraw = 9;
// Chest skin n is hand skin n + 6.
constexpr std::int32_t kFirstChestHandSkin = 6;
constexpr float kShowAfter = 0.3f;
constexpr float kLeaveButtonDelay = 2.0f;
constexpr Vector3 kLidLift{24.0f, 80.0f, 0.0f};
constexpr Vector3 kLidOpenScale{1.0f, 0.7f, 1.0f};

// Skins count from 0 in code and from 1 in the saved key: skin 0 is stored under ChestSkin1Opened.
std::string ChestSkinKey(std::int32_t n) {
  return "ChestSkin" + std::to_string(n + 1) + "Opened";
}

template <class T>
T* At(std::vector<T>& list, std::int32_t i) {
  // Negative and too large indexes both give null. The sign is tested before the cast, which would
  // turn -1 into a huge number.
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                             : nullptr;
}

template <class T>
void SetActive(const Ref<T>& element, bool active) {
  if (T* e = element.Get()) e->GetGameObject().SetActive(active);
}

Vector3 HomeOf(const Ref<Transform>& t) {
  return t ? t->LocalPosition() : Vector3{};
}

void Place(const Ref<Transform>& t, Vector3 at) {
  if (Transform* transform = t.Get()) transform->SetLocalPosition(at);
}

void SetLabelWithShadow(Text* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  if (Transform* shadow = label->GetTransform().GetChild(0)) {
    if (Text* shade = shadow->GetGameObject().GetComponent<Text>()) shade->SetText(text);
  }
}

// Level 1-9: 5, 10-19: 10, 20-29: 15, ...
std::int32_t LevelMultiplier() {
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  // Integer division keeps the value the same within each ten levels: 27 / 10 is 2, so 2 * 5 + 5 =
  // 15. Without a manager the result is 5.
  return global != nullptr ? (global->Level() / 10) * 5 + 5 : 5;
}

}  // namespace

void ChestWindow::Start() {
  if (Image* backdrop = _blackBackground.Get()) backdrop->Color = Color{1.0f, 1.0f, 1.0f, 0.0f};

  _headerSignPos = HomeOf(_headerSign);
  _topPrizePanelPos = HomeOf(_topPrizePanel);
  _keyPanelPos = HomeOf(_keysPanel);
  _selectChestTransformPos = HomeOf(_selectChestTransform);
  _noThanksButtonPos = HomeOf(_noThanksButton);
  _threeKeysButtonPos = HomeOf(_threeKeysButton);
  if (Transform* panel = _chestPanel.Get()) _chestPanelScale = panel->LocalScale();
  Place(_headerSign, _headerSignPos + kUp);
  Place(_topPrizePanel, _topPrizePanelPos + kUp);
  Place(_keysPanel, _keyPanelPos + kDown);
  Place(_selectChestTransform, _selectChestTransformPos + kDown);
  Place(_noThanksButton, _noThanksButtonPos + kDown);
  Place(_threeKeysButton, _threeKeysButtonPos + kDown);
  if (Transform* panel = _chestPanel.Get()) panel->SetLocalScale(Vector3{});

  isRewardKeys = false;
  // Prizes are drawn here, from the level at this moment; showing the window does not redraw them.
  SetUpRewards(LevelMultiplier());
  keysCount = kKeys;
  GetGameObject().SetActive(false);
}

// Fills rewards with the money per chest. With a skin left, every draw is simply multiplied: at
// multiplier 10 a 9 is worth 90. With none left, the 9 becomes 10 * 50 = 500 and the other draws
// give 10 to 80.
void ChestWindow::SetUpRewards(std::int32_t multiplier) {
  // The nine chests hold 1 ... 9 in random order.
  rewards.assign(kChests, 0);
  for (std::int32_t i = 0; i < kChests; ++i) {
    std::int32_t drawn = 0;
    bool taken = true;
    while (taken) {
      drawn = Random::Range(1, kTopDraw + 1);
      taken = false;
      for (std::int32_t j = 0; j < i; ++j)
        taken = taken || rewards[static_cast<std::size_t>(j)] == drawn;
    }
    rewards[static_cast<std::size_t>(i)] = drawn;
  }

  // Has to come first: it also sets _currentOpenedSkinNumber, which picks the picture below.
  hasSkinToOpen = ChooseChestSkin();
  if (hasSkinToOpen) {
    if (const Sprite* skin = At(_newSkinsCollection, _currentOpenedSkinNumber)) {
      if (Image* image = _newSkinImage.Get()) image->Sprite = *skin;
      for (Ref<Image>& picture : _chestsRewardSkins) {
        if (Image* image = picture.Get()) image->Sprite = *skin;
      }
    }
    for (std::int32_t& amount : rewards) amount *= multiplier;
  } else {
    if (GameObject* container = _bestPrizeMoneyContainer.Get()) container->SetActive(true);
    SetActive(_newSkinImage, false);
    for (std::int32_t& amount : rewards)
      amount = amount == kTopDraw ? multiplier * kBestPrizeFactor : amount * multiplier;
    SetLabelWithShadow(_bestPrizeMoneyText.Get(), std::to_string(multiplier * kBestPrizeFactor));
  }
  for (std::int32_t i = 0; i < kChests; ++i) {
    if (Ref<Text>* label = At(_chestsRewardText, i); label != nullptr && label->Get() != nullptr) {
      (*label)->SetText(std::to_string(rewards[static_cast<std::size_t>(i)]));
    }
  }
}

bool ChestWindow::ChooseChestSkin() {
  std::array<bool, kChestSkins> locked{};
  bool anyLocked = false;
  for (std::int32_t n = 0; n < kChestSkins; ++n) {
    locked[static_cast<std::size_t>(n)] = Prefs::GetInt(ChestSkinKey(n)) == 0;
    anyLocked = anyLocked || locked[static_cast<std::size_t>(n)];
  }
  // The saved number is where the search starts: the first locked skin at or after it, then
  // from the first one.
  const std::int32_t from = Prefs::GetInt("ChestSkinCurrentNumber");
  _currentOpenedSkinNumber = from;
  // A negative start is lifted to 0 here, and one past the end skips this loop and leaves the
  // whole range to the next. With a start of 2 the order is 2, 3 and so on to the last, then 0 and
  // 1.
  for (std::int32_t n = std::max(from, 0); n < kChestSkins; ++n) {
    if (locked[static_cast<std::size_t>(n)]) {
      _currentOpenedSkinNumber = n;
      return true;
    }
  }
  for (std::int32_t n = 0; n < std::min(from, kChestSkins); ++n) {
    if (locked[static_cast<std::size_t>(n)]) {
      _currentOpenedSkinNumber = n;
      return true;
    }
  }
  // The two loops together cover every skin, so this point is reached only with none locked and
  // the result is false.
  return anyLocked;
}

void ChestWindow::ShowChestWindow() {
  if (Image* backdrop = _blackBackground.Get()) {
    backdrop->SetEnabled(true);
    StartRoutine(LerpFunctions::ChangeImageAlpha(backdrop, 1.0f, 0.3f));
  }
  for (const Ref<Transform>* t : {&_headerSign, &_topPrizePanel, &_selectChestTransform,
                                  &_chestPanel, &_keysPanel, &_noThanksButton, &_threeKeysButton}) {
    SetActive(*t, true);
  }
  if (_headerSign)
    StartRoutine(LerpFunctions::LocalSmoothMovement(_headerSign, _headerSignPos, 0.7f));
  if (_topPrizePanel)
    StartRoutine(LerpFunctions::LocalSmoothMovement(_topPrizePanel, _topPrizePanelPos, 0.5f));
  if (_keysPanel) StartRoutine(LerpFunctions::LocalSmoothMovement(_keysPanel, _keyPanelPos, 0.5f));
  if (_selectChestTransform) {
    StartRoutine(
        LerpFunctions::LocalSmoothMovement(_selectChestTransform, _selectChestTransformPos, 0.7f));
  }
  // Overshoots and settles: 5 % too large by 0.5 s, then back to its own size by 0.65 s. The
  // second delay matches the first duration; a shorter one would make the two scalings overlap.
  if (_chestPanel) {
    StartRoutine(
        LerpFunctions::LocalScaleWithDelay(0.0f, _chestPanel, _chestPanelScale * 1.05f, 0.5f));
    StartRoutine(LerpFunctions::LocalScaleWithDelay(0.5f, _chestPanel, _chestPanelScale, 0.15f));
  }
  // The start value rises by 0.66 from chest to chest, from 1.0 for the first to 6.28 for the
  // ninth, which staggers them. The handle is kept so that OpenChest can stop the routine.
  for (std::int32_t i = 0; i < kChests; ++i) {
    if (Ref<GameObject>* chest = At(_chests, i); chest != nullptr && chest->Get() != nullptr) {
      _idleStarts[static_cast<std::size_t>(i)] = StartRoutine(
          LerpFunctions::WorkingAnimator(*chest, 1.0f + 0.66f * static_cast<float>(i), true));
    }
  }
}

void ChestWindow::OpenChest(std::int32_t number) {
  if (number < 0 || number >= kChests) return;
  // With no key left a tap opens nothing; the offer that followed the last key stays as it is.
  if (keysCount <= 0 || _opened[static_cast<std::size_t>(number)]) return;
  GameObject* chest = At(_chests, number) != nullptr ? At(_chests, number)->Get() : nullptr;
  _opened[static_cast<std::size_t>(number)] = true;
  std::int32_t amount = rewards[static_cast<std::size_t>(number)];

  // The idle routine is stopped before the Animator is switched off, so it cannot act on the
  // opened chest afterwards.
  if (_idleStarts[static_cast<std::size_t>(number)])
    StopRoutine(_idleStarts[static_cast<std::size_t>(number)]);
  if (chest != nullptr) {
    if (Animator* animator = chest->GetComponent<Animator>()) animator->SetEnabled(false);
    Transform& t = chest->GetTransform();
    // The wobble shakes the chest about its place; it comes to rest there.
    t.SetLocalPosition(Vector3{});
    t.SetLocalEulerAngles(Vector3{});
    t.SetLocalScale(kOne);
    StartRoutine(LerpFunctions::LocalScaleWithDelay(0.0f, &t, kOne * 1.05f, 0.3f));
    StartRoutine(LerpFunctions::LocalScaleWithDelay(0.45f, &t, kOne * 0.95f, 0.3f));
    // A chest with a lid (its last child after the two displays) swings it open.
    if (t.ChildCount() > 2) {
      Transform* lid = t.GetChild(t.ChildCount() - 1);
      StartRoutine(LerpFunctions::LocalSmoothMovement(lid, lid->LocalPosition() + kLidLift, 0.3f));
      StartRoutine(LerpFunctions::LocalScaleWithDelay(0.0f, lid, kLidOpenScale, 0.3f));
    }
  }
  // keysCount is still the number before this tap, so 1 means the last key. On the last key of the
  // second round the skin comes from whichever chest is tapped, and that chest's own money is not
  // paid.
  const bool skinPrize = isRewardKeys && keysCount == 1 && hasSkinToOpen;
  if (skinPrize) {
    GiveChestSkin(number);
    amount = 0;
  } else if (chest != nullptr && chest->GetTransform().ChildCount() > 0) {
    StartRoutine(
        LerpFunctions::Activate(&chest->GetTransform().GetChild(0)->GetGameObject(), kShowAfter));
  }
  if (chest != nullptr) {
    if (Button* button = chest->GetComponent<Button>()) button->Interactable = false;
  }
  Debug::Log("reward = " + std::to_string(amount));

  // Uses the count before the decrement: with 3 keys left, the icon at index 2 changes to the off
  // picture.
  if (Ref<Image>* icon = At(_keysImage, keysCount - 1); icon != nullptr && icon->Get() != nullptr) {
    (*icon)->Sprite = _keyOff;
  }
  keysCount -= 1;
  // The key spent and the money it paid in one transaction.
  Prefs::SetInts({{"Keys", keysCount}, {"Money", SaturatingAdd(Prefs::GetInt("Money"), amount)}});
  // Copied from the saved value after the write, so the manager agrees with what was stored before
  // the money display is refreshed.
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get())
    global->SetMoney(Prefs::GetInt("Money"));
  if (GameUI* ui = GameUI::Instance.Get()) ui->UpdateMoney();

  if (keysCount > 0) return;
  Prefs::SetInt("Keys", 0);
  // The first round ends in the offer, the second closes the window. The 1 s wait keeps the prize,
  // which appears after 0.3 s, in view for a while.
  if (isRewardKeys) {
    Invoke("HideChestPanel", 1.0f);
  } else {
    OfferExtraKeys();
  }
}

void ChestWindow::GiveChestSkin(std::int32_t chest) {
  GameObject* box = At(_chests, chest)->Get();
  if (box != nullptr && box->GetTransform().ChildCount() > 1) {
    StartRoutine(
        LerpFunctions::Activate(&box->GetTransform().GetChild(1)->GetGameObject(), kShowAfter));
  }
  const std::int32_t n = _currentOpenedSkinNumber;
  if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) {
    // For chest skin 0 this is entry 6 in memory, while the saved flag below is number 7, since
    // the saved numbers start at 1.
    const auto entry = static_cast<std::size_t>(n + kFirstChestHandSkin);
    if (entry < global->OpenHandSkin.size()) global->OpenHandSkin[entry] = 1;
  }
  // Won, owned and worn, in one transaction.
  Prefs::SetInts({{ChestSkinKey(n), 1},
                  {"HandSkin", n + kFirstChestHandSkin},
                  {SavedKeys::Numbered("OpenHandSkin", n + kFirstChestHandSkin + 1), 1}});
  // The skin is won: a later opening in this scene has no skin left to give.
  hasSkinToOpen = false;
  if (Transform* shine = _extraRewardShine.Get()) {
    if (box != nullptr) {
      shine->SetLocalPosition(box->GetTransform().LocalPosition());
      // On the canvas a chest stands where its layout puts it; the shine follows that too.
      RectTransform* from = box->GetComponent<RectTransform>();
      RectTransform* to = shine->GetGameObject().GetComponent<RectTransform>();
      if (from != nullptr && to != nullptr) to->AnchoredPosition = from->AnchoredPosition;
    }
    StartRoutine(LerpFunctions::Activate(&shine->GetGameObject(), kShowAfter));
  }
}

void ChestWindow::OfferExtraKeys() {
  if (_threeKeysButton)
    StartRoutine(LerpFunctions::LocalSmoothMovement(_threeKeysButton, _threeKeysButtonPos, 0.5f));
  if (_noThanksButton) {
    if (_noThanksSliding) StopRoutine(_noThanksSlide);
    _noThanksSlide = StartRoutine(LerpFunctions::LocalSmoothMovementWithDelay(
        kLeaveButtonDelay, _noThanksButton, _noThanksButtonPos, 0.5f));
    // Stays true after the slide has ended: it says that a handle was stored, and TakeExtraKeys
    // clears it.
    _noThanksSliding = true;
  }
  if (_selectChestTransform) {
    StartRoutine(LerpFunctions::LocalSmoothMovement(_selectChestTransform,
                                                    _selectChestTransformPos + kDown, 0.2f));
  }
  SetActive(_keysPanel, false);
}

void ChestWindow::GetExtraKeysClick() {
  // Refused while keys remain, while a video's answer is pending, or once the extra keys have been
  // handed out.
  if (_extraKeysGiven || _videoWaiting || keysCount > 0) return;
  // The flag and the request number are both set before the video call, so a result delivered
  // inside the call already finds them in place.
  _videoWaiting = true;
  const std::int32_t request = ++_videoRequest;
  // The result may come after the room closed or the scene was left, or not at all; a result
  // for an older request, or a second one for this request, finds the request number moved on.
  Ref<ChestWindow> self(this);
  Services::Ads().ShowRewardedVideo("Chest", [self, request](bool watched) {
    ChestWindow* room = self.Get();
    if (room == nullptr || room->_videoRequest != request || !room->_videoWaiting) return;
    // Clearing the flag lets the player ask again after an unwatched video; moving the number on
    // makes a repeated callback for this request fail the check above.
    room->_videoWaiting = false;
    ++room->_videoRequest;
    // A window closed by then gets no keys, even for a watched video.
    if (watched && room->GetGameObject().ActiveInHierarchy()) room->TakeExtraKeys();
  });
}

void ChestWindow::TakeExtraKeys() {
  if (_extraKeysGiven) return;
  _extraKeysGiven = true;
  isRewardKeys = true;
  if (_threeKeysButton) {
    StartRoutine(
        LerpFunctions::LocalLinearMovement(_threeKeysButton, _threeKeysButtonPos + kDown, 0.5f));
  }
  // The leave button may still be waiting out its 2 s delay. If that slide were not stopped, it
  // would bring the button back up after the move down below.
  if (_noThanksSliding) {
    StopRoutine(_noThanksSlide);
    _noThanksSliding = false;
    _noThanksSlide = RoutineHandle{};
  }
  if (_noThanksButton)
    StartRoutine(
        LerpFunctions::LocalLinearMovement(_noThanksButton, _noThanksButtonPos + kDown, 0.5f));
  if (_selectChestTransform) {
    StartRoutine(
        LerpFunctions::LocalSmoothMovement(_selectChestTransform, _selectChestTransformPos, 0.5f));
  }
  // Opened chests stay opened; the new keys go to the ones still closed.
  keysCount = kKeys;
  ShowKeys(true);
  SetActive(_keysPanel, true);
}

void ChestWindow::ShowKeys(bool on) {
  for (Ref<Image>& icon : _keysImage) {
    if (Image* image = icon.Get()) image->Sprite = on ? _keyOn : _keyOff;
  }
}

void ChestWindow::NoThanksButtonClick() {
  GetGameObject().SetActive(false);
}

// OpenChest schedules this by its name as a string, so a rename has to change both.
void ChestWindow::HideChestPanel() {
  GetGameObject().SetActive(false);
}

}  // namespace klonkeroo
