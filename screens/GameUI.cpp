/*
 * Runs the HUD from the fade-in to the start tap, and the lesson and boss panels during play.
 * Start stores where each sliding element rests and moves it off by a fixed offset; later slides
 * go to that rest position or back to it plus the offset. The start tap clears the start screen,
 * brings in the play HUD and then either gives way to an offer or starts the level. A shared
 * pop-up flag holds back the start tap and the shop while the rating request is up. Unset scene
 * references are skipped.
 */
#include "screens/GameUI.h"

#include <string>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "screens/ShopManager.h"
#include "screens/WordIDs.h"
#include "services/RateGamePanel.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kCurtainFade = 0.5f;
constexpr Vector3 kUp{0.0f, 1000.0f, 0.0f};
constexpr Vector3 kRight{1000.0f, 0.0f, 0.0f};
constexpr Vector3 kLeft{-1000.0f, 0.0f, 0.0f};
constexpr std::int32_t kStripLength = 10;

// The first child's label repeats the text, a shade behind it.
void SetLabelWithShadow(Text* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  // The shadow has to be the label's first child; a label without one only gets its own text.
  if (Transform* shadow = label->GetTransform().GetChild(0)) {
    if (Text* shade = shadow->GetGameObject().GetComponent<Text>()) shade->SetText(text);
  }
}

}  // namespace

void GameUI::Awake() {
  Instance = this;
  // The level fades in from black.
  if (Image* curtain = _blackCurtain.Get()) {
    // The colour is set to opaque before the curtain is activated, so the fade begins at full
    // black whatever the scene had stored.
    curtain->Color = Color{0, 0, 0, 1};
    curtain->GetGameObject().SetActive(true);
    StartRoutine(LerpFunctions::alphaToZero(curtain, kCurtainFade));
    // This gets the same time as the fade, so the curtain is switched off as it turns clear; a
    // shorter time would cut the fade off.
    StartRoutine(LerpFunctions::Deactivate(&curtain->GetGameObject(), kCurtainFade));
  }
}

void GameUI::Start() {
  GlobalGameManager* global = GlobalGameManager::Instance.Get();
  GameController* controller = GameController::Instance.Get();
  if (global != nullptr) {
    if (Text* money = _moneyText.Get()) money->SetText(std::to_string(Prefs::GetInt("Money")));
    SetLabelWithShadow(_levelText.Get(),
                       Word(WordIDs::Level) + " " + std::to_string(global->Level()));
    // The price grows with each open skin. For example, a start price of 500 and 250 more per skin
    // give 500 + 250 * 2 = 1000 with two skins open.
    const std::int32_t price =
        global->StartPrice + global->AdditionalPrice * global->CurrentOpenSkinsCount;
    // Money equal to the price is enough. The badge is only switched on here; ShowAffordability
    // also switches it off.
    if (global->Money() >= price) {
      if (GameObject* badge = _allowToBuySign.Get()) badge->SetActive(true);
    }
  }
  if (controller != nullptr && controller->IsBonusLevel) {
    if (GameObject* notice = _bonusLevelStartPanel.Get()) notice->SetActive(true);
  }
  _controlHelperZonePos = Vector3{0.0f, -280.0f, 0.0f};
  // This must come before the first slide, because the slides below take their targets from the
  // positions it records.
  RecordHomesAndHide();
  Slide(_moneyPanel, _moneyPanelPos, 0.3f);
  Slide(_levelProgressPanel, _levelProgressPanelPos, 0.3f);
  if (global != nullptr) {
    // On level 1 the skin button stays hidden.
    if (global->Level() > 1) Slide(_skinButton, _skinButtonPos, 0.3f);
    ShowLevelStrip(global->Level());
    const std::int32_t level = global->Level();
    // The request comes on levels 6, 11, 16 and so on: 6 % 5 is 1 and 6 is above 3, while level 1
    // fails the second test. A set RateDone ends the requests, and LastRateLevel rules out levels
    // up to the one stored.
    GameObject* rate = _ratePanel.Get();
    // Without a rating pop-up in the level nothing could close it, so nothing is asked.
    if (rate != nullptr && level % 5 == 1 && level > 3 && Prefs::GetInt("RateDone") == 0 &&
        Prefs::GetInt("LastRateLevel") < level) {
      rate->SetActive(true);
      if (RateGamePanel* panel = rate->GetComponent<RateGamePanel>()) panel->UpdateRatePanel();
      // This has to be set before the booster offer below, which checks it. It blocks the start
      // tap and the shop button until RatePopupClosedMethod clears it.
      _isPopUpShowed = true;
    }
    OfferStartBoosters(level);
    if (global->IsCheckInternetConnection) RegularCheckInternetConnection();
  }
  // Without a controller both toggles are drawn as on.
  const bool vibrate = controller == nullptr || controller->Vibrate;
  const bool sound = controller == nullptr || controller->Sound;
  ShowToggle(_vibrateButton.Get(), vibrate, _vibrateButtonOn, _vibrateButtonOff);
  ShowToggle(_soundButton.Get(), sound, _soundButtonOn, _soundButtonOff);
}

// Takes each element's current place as its home, so it may run only once per level: a second run
// would record the shifted places as homes.
void GameUI::RecordHomesAndHide() {
  const auto record = [](const Ref<Transform>& element, Vector3& home, Vector3 offset) {
    if (Transform* t = element.Get()) {
      home = t->LocalPosition();
      t->SetLocalPosition(home + offset);
    }
  };
  record(_moneyPanel, _moneyPanelPos, kUp);
  record(_progressPanel, _progressPanelPos, kUp);
  record(_keyPanel, _keyPanelPos, kUp);
  record(_skinButton, _skinButtonPos, kRight);
  record(_restartButton, _restartButtonPos, kLeft);
  record(_levelProgressPanel, _levelProgressPanelPos, kUp);
  record(_bossHealthPanel, _bossHealthPanelPos, kUp);
}

void GameUI::Slide(Ref<Transform> element, Vector3 to, float time) {
  if (element) StartRoutine(LerpFunctions::LocalSmoothMovement(element, to, time));
}

// Marks the level's place in its group of ten. Level 13 gives (13 - 1) % 10 = 2, so icons 0 and 1
// become done, icon 2 active, and the rest keep their scene sprites. Subtracting 1 puts level 10
// on the last icon, not the first of the next group.
void GameUI::ShowLevelStrip(std::int32_t level) {
  const std::int32_t active = (level - 1) % kStripLength;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(_levelProgressIcons.size()); ++i) {
    Image* icon = _levelProgressIcons[static_cast<std::size_t>(i)].Get();
    if (icon == nullptr) continue;
    if (i < active) icon->Sprite = _levelDoneSprite;
    if (i == active) icon->Sprite = _levelActiveSprite;
  }
  // Level 10 already shows the next zone's logo while its strip shows the last icon of the first.
  if (Image* logo = _newZoneLogo.Get(); logo != nullptr && !_newZoneSprites.empty()) {
    // The logo wraps round its list: with three sprites, level 13 takes index 1 and level 30 takes
    // 3 % 3 = 0.
    logo->Sprite = _newZoneSprites[static_cast<std::size_t>(
        (level / kStripLength) % static_cast<std::int32_t>(_newZoneSprites.size()))];
  }
}

void GameUI::ShowToggle(Image* button, bool on, const Sprite& onSprite, const Sprite& offSprite) {
  if (button != nullptr) button->Sprite = on ? onSprite : offSprite;
}

void GameUI::StartPanelClick() {
  if (_isPopUpShowed) return;
  // Hiding the panel also calls off a booster offer still waiting for its delay, since
  // ShowStartBoosters gives up once the start panel is inactive.
  if (GameObject* panel = _startPanel.Get()) panel->SetActive(false);
  Slide(_progressPanel, _progressPanelPos, 0.3f);
  Slide(_skinButton, _skinButtonPos + kRight, 0.2f);
  Slide(_levelProgressPanel, _levelProgressPanelPos + kUp, 0.2f);
  Slide(_restartButton, _restartButtonPos, 0.2f);
  // An offer that takes over starts the level itself when it closes.
  if (OfferBeforeStart()) return;
  if (GameController* controller = GameController::Instance.Get()) controller->StartGame();
  // The touch that started the level also begins the first swipe.
  StartHolding();
}

// The button slides out here and comes back through ShowSkinButton.
void GameUI::OpenSkinShopClick() {
  if (_isPopUpShowed) return;
  ShopManager* shop = ShopManager::Instance.Get();
  Slide(_skinButton, _skinButtonPos + kRight, 0.2f);
  if (Player* player = Player::Instance.Get()) player->DisableHandSkinDelay(0.5f);
  if (shop == nullptr) return;
  shop->GetGameObject().SetActive(true);
  shop->LoadAndShowShop();
}

void GameUI::UpdateProgressBar(float p) {
  if (Image* bar = _progressBarImage.Get()) bar->SetFillAmount(p);
}

// May return null, which both callers check. Showing and hiding share this choice, so the same
// number reaches the same panel.
GameObject* GameUI::LessonPanel(std::int32_t stageNum) const {
  if (stageNum == 0) return _firstLessonPanel.Get();
  if (stageNum == 1) return _secondLessonPanel.Get();
  return _throwingEnemyLessonPanel.Get();
}

void GameUI::ShowTutoiral(std::int32_t stageNum) {
  if (GameObject* panel = LessonPanel(stageNum)) panel->SetActive(true);
}

void GameUI::HideTutorial(std::int32_t stageNum) {
  if (GameObject* panel = LessonPanel(stageNum)) panel->SetActive(false);
}

// The panel has waited above its home since Start. The bar is filled without touching its colour,
// which first changes with UpdateBossHealthPanel.
void GameUI::ShowBossHealthPanel() {
  if (Transform* panel = _bossHealthPanel.Get()) {
    panel->GetGameObject().SetActive(true);
    StartRoutine(LerpFunctions::LocalLinearMovement(_bossHealthPanel, _bossHealthPanelPos, 1.0f));
  }
  if (Image* bar = _bossHealthBar.Get()) bar->SetFillAmount(1.0f);
}

void GameUI::UpdateBossHealthPanel(std::int32_t current, std::int32_t total) {
  Image* bar = _bossHealthBar.Get();
  if (bar == nullptr) return;
  // The casts keep the fraction: 2 lives of 3 fill about 0.67, where integer division would give
  // 0. A zero total leaves the fill as it was.
  if (total != 0) bar->SetFillAmount(static_cast<float>(current) / static_cast<float>(total));
  // The count of lives is itself the index, so 2 lives left take the third colour. A count outside
  // the list keeps the last colour.
  if (current >= 0 && static_cast<std::size_t>(current) < _healthbarColors.size()) {
    bar->Color = _healthbarColors[static_cast<std::size_t>(current)];
  }
}

// Only moves the panel back above its home; the object stays active.
void GameUI::HideBossHealthPanel() {
  if (_bossHealthPanel) {
    StartRoutine(
        LerpFunctions::LocalLinearMovement(_bossHealthPanel, _bossHealthPanelPos + kUp, 1.0f));
  }
}

void GameUI::StartBonusLevelClick() {
  if (GameObject* notice = _bonusLevelStartPanel.Get()) notice->SetActive(false);
}

void GameUI::SuperPowerNoThanksClick() {
  if (GameObject* offer = _superPowerPanel.Get()) offer->SetActive(false);
}

}  // namespace klonkeroo
