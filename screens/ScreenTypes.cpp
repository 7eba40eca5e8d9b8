/*
 * Fills the shared type registry with the screen side of the game, so that components, an enum and
 * their members can be found by name or by C++ type. One call first runs the registration
 * functions of the panels, popups, services, shop and chest window, then adds what is listed here
 * directly: the word identifiers, LocalizedText and GameUI. The registry is the only state
 * involved, and GameUI's presence in it marks the direct part as done. Names are plain strings
 * paired with pointers to members, and that pairing is kept by hand.
 */
#include "screens/ScreenTypes.h"

#include <typeindex>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "screens/BonusMiniGamePanel.h"
#include "screens/ChestWindow.h"
#include "screens/ChestWindowTypes.h"
#include "screens/GameUI.h"
#include "screens/LocalizedText.h"
#include "screens/LosePanelTypes.h"
#include "screens/PopupTypes.h"
#include "screens/RageModePopup.h"
#include "screens/RewardFlight.h"
#include "screens/ShopManagerTypes.h"
#include "screens/StartBoostersPanel.h"
#include "screens/WinPanelTypes.h"
#include "screens/WordIDs.h"
#include "services/ChangeEnemySkinPopup.h"
#include "services/ServiceTypes.h"

namespace klonkeroo {

// May be called repeatedly: the delegated registrations run on every call, while the part from the
// GameUI check onward runs only as long as GameUI is not in the registry.
void RegisterScreenTypes() {
  RegisterWinPanelTypes();
  RegisterRewardFlightTypes();
  RegisterLosePanelTypes();
  RegisterPopupTypes();
  RegisterServiceTypes();
  RegisterShopManagerTypes();
  RegisterChestWindowTypes();
  // Held by reference because the entries must land in the shared registry; a local copy would
  // take them and vanish on return.
  TypeRegistry& registry = TypeRegistry::Global();
  // GameUI stands for the whole block below and is registered last in it, so finding it means an
  // earlier pass got through the enum and LocalizedText too. The lookup goes by C++ type, so
  // changing the string "GameUI" would not affect it. Registering GameUI anywhere else beforehand
  // would make this return skip the other two.
  if (registry.Find(std::type_index(typeid(GameUI))) != nullptr) return;
  std::vector<std::pair<std::string, WordIDs>> words;
  // Every identifier the names table knows, so a new word needs no change here.
  for (std::int32_t i = 0; !WordName(static_cast<WordIDs>(i)).empty(); ++i) {
    // The index is both the position in the names table and the enum's value, so identifiers must
    // run from 0 without a gap. With names for 0, 1, 2 and 4 but none for 3, the loop stops at 3
    // and 4 is never listed. WordName must also accept the value one past the last and give an
    // empty name for it, since that ends the loop.
    words.emplace_back(WordName(static_cast<WordIDs>(i)), static_cast<WordIDs>(i));
  }
  registry.RegisterEnum<WordIDs>("WordIDs", words);
  // The compiler checks the member pointer but not the string beside it: renaming the member
  // breaks the build here, while a mistyped string goes unnoticed. A private member can be listed
  // only where its class grants access, as RewardFlight does by befriending its own registration
  // function.
  registry.Register<LocalizedText>("LocalizedText").Field("Word", &LocalizedText::Word);
  // Each string repeats its member's exact spelling, including "ShowTutoiral" and
  // "_batHeigthKoef", so correcting a spelling on one side alone makes the two differ. Field,
  // State and Call form one chained expression that ends at the single semicolon; a new entry
  // belongs before it. State holds values such as panel positions, the money and the holding
  // flags, and Call holds methods.
  registry.Register<GameUI>("GameUI")
      .Field("_startPanel", &GameUI::_startPanel)
      .Field("_bonusLevelStartPanel", &GameUI::_bonusLevelStartPanel)
      .Field("_superPowerPanel", &GameUI::_superPowerPanel)
      .Field("_batTutorialPanel", &GameUI::_batTutorialPanel)
      .Field("_throwTutorialPanel", &GameUI::_throwTutorialPanel)
      .Field("_firstLessonPanel", &GameUI::_firstLessonPanel)
      .Field("_secondLessonPanel", &GameUI::_secondLessonPanel)
      .Field("_throwingEnemyLessonPanel", &GameUI::_throwingEnemyLessonPanel)
      .Field("_blackCurtain", &GameUI::_blackCurtain)
      .Field("_progressBarImage", &GameUI::_progressBarImage)
      .Field("_moneyPanel", &GameUI::_moneyPanel)
      .Field("_progressPanel", &GameUI::_progressPanel)
      .Field("_keyPanel", &GameUI::_keyPanel)
      .Field("_levelProgressPanel", &GameUI::_levelProgressPanel)
      .Field("_bossHealthPanel", &GameUI::_bossHealthPanel)
      .Field("_skinButton", &GameUI::_skinButton)
      .Field("_restartButton", &GameUI::_restartButton)
      .Field("_keysIcons", &GameUI::_keysIcons)
      .Field("_levelProgressIcons", &GameUI::_levelProgressIcons)
      .Field("_newZoneLogo", &GameUI::_newZoneLogo)
      .Field("_moneyText", &GameUI::_moneyText)
      .Field("_rewardFlight", &GameUI::_rewardFlight)
      .Field("_levelText", &GameUI::_levelText)
      .Field("_allowToBuySign", &GameUI::_allowToBuySign)
      .Field("_winPanel", &GameUI::_winPanel)
      .Field("_chestWindow", &GameUI::_chestWindow)
      .Field("_losePanel", &GameUI::_losePanel)
      .Field("_ratePanel", &GameUI::_ratePanel)
      .Field("_internetLossWindow", &GameUI::_internetLossWindow)
      .Field("_bossHealthBar", &GameUI::_bossHealthBar)
      .Field("_soundButton", &GameUI::_soundButton)
      .Field("_vibrateButton", &GameUI::_vibrateButton)
      .Field("_controlCameraPanel", &GameUI::_controlCameraPanel)
      .Field("_keyOnSprite", &GameUI::_keyOnSprite)
      .Field("_levelDoneSprite", &GameUI::_levelDoneSprite)
      .Field("_levelActiveSprite", &GameUI::_levelActiveSprite)
      .Field("_newZoneSprites", &GameUI::_newZoneSprites)
      .Field("_soundButtonOn", &GameUI::_soundButtonOn)
      .Field("_soundButtonOff", &GameUI::_soundButtonOff)
      .Field("_vibrateButtonOn", &GameUI::_vibrateButtonOn)
      .Field("_vibrateButtonOff", &GameUI::_vibrateButtonOff)
      .Field("_healthbarColors", &GameUI::_healthbarColors)
      .Field("_connectivityCheckAddress", &GameUI::_connectivityCheckAddress)
      .Field("_batHeigthKoef", &GameUI::_batHeigthKoef)
      .Field("_bonusLevelFinishPanel", &GameUI::_bonusLevelFinishPanel)
      .Field("_changeSkinPopup", &GameUI::_changeSkinPopup)
      .Field("_rageModePopup", &GameUI::_rageModePopup)
      .Field("_startBoostersPanel", &GameUI::_startBoostersPanel)
      .Field("_startBoostersFromLevel", &GameUI::_startBoostersFromLevel)
      .Field("_startBoostersEvery", &GameUI::_startBoostersEvery)
      .State("_moneyPanelPos", &GameUI::_moneyPanelPos)
      .State("_progressPanelPos", &GameUI::_progressPanelPos)
      .State("_keyPanelPos", &GameUI::_keyPanelPos)
      .State("_skinButtonPos", &GameUI::_skinButtonPos)
      .State("_restartButtonPos", &GameUI::_restartButtonPos)
      .State("_levelProgressPanelPos", &GameUI::_levelProgressPanelPos)
      .State("_bossHealthPanelPos", &GameUI::_bossHealthPanelPos)
      .State("_startMousePos", &GameUI::_startMousePos)
      .State("_controlHelperZonePos", &GameUI::_controlHelperZonePos)
      .State("_isPlayerHolding", &GameUI::_isPlayerHolding)
      .State("_isFirstSwipe", &GameUI::_isFirstSwipe)
      .State("_money", &GameUI::_money)
      .State("_isPopUpShowed", &GameUI::_isPopUpShowed)
      .State("_reviewManager", &GameUI::_reviewManager)
      .State("_playReviewInfo", &GameUI::_playReviewInfo)
      .Call("StartHolding", &GameUI::StartHolding)
      .Call("FinishHolding", &GameUI::FinishHolding)
      .Call("StartPanelClick", &GameUI::StartPanelClick)
      .Call("ShowTutoiral", &GameUI::ShowTutoiral)
      .Call("HideTutorial", &GameUI::HideTutorial)
      .Call("ShowWinPanel", &GameUI::ShowWinPanel)
      .Call("ShowLosePanel", &GameUI::ShowLosePanel)
      .Call("ShowKeyPanel", &GameUI::ShowKeyPanel)
      .Call("ShowBossHealthPanel", &GameUI::ShowBossHealthPanel)
      .Call("HideBossHealthPanel", &GameUI::HideBossHealthPanel)
      .Call("UpdateMoney", &GameUI::UpdateMoney)
      .Call("ShowSkinButton", &GameUI::ShowSkinButton)
      .Call("OpenSkinShopClick", &GameUI::OpenSkinShopClick)
      .Call("RatePopupClosedMethod", &GameUI::RatePopupClosedMethod)
      .Call("CallToShowInAppReview", &GameUI::CallToShowInAppReview)
      .Call("RegularCheckInternetConnection", &GameUI::RegularCheckInternetConnection)
      .Call("RestartButtonClick", &GameUI::RestartButtonClick)
      .Call("QuitTestLevelClick", &GameUI::QuitTestLevelClick)
      .Call("SoundButtonClick", &GameUI::SoundButtonClick)
      .Call("VibrateButtonClick", &GameUI::VibrateButtonClick)
      .Call("StartBonusLevelClick", &GameUI::StartBonusLevelClick)
      .Call("SuperPowerNoThanksClick", &GameUI::SuperPowerNoThanksClick)
      .Call("ChangeBatToKnife", &GameUI::ChangeBatToKnife)
      .Call("ShowStartBoosters", &GameUI::ShowStartBoosters);
}

}  // namespace klonkeroo
