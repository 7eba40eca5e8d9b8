/*
 * Enters the win screen into the global type registry: the scene elements it refers to, its
 * working values and the methods that can be called by name. The single function looks the type up
 * first and registers it only when it is absent, so repeated calls change nothing. Two of the
 * scheduled steps in WinPanel, GoToOpenSkinStage and LoadScene, are named as strings there too,
 * and the same strings appear among the Call entries.
 */
#include "screens/WinPanelTypes.h"

#include <typeindex>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "screens/WinPanel.h"

namespace klonkeroo {

// WinPanel names this function as a friend, which is what gives it access to the private members
// below. Renaming it or moving it to another namespace breaks the build unless the friend line
// follows.
void RegisterWinPanelTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(WinPanel))) != nullptr) return;
  // The pending load (asyncOperation) and the prepared writes (_claimWrites) are not entered; the
  // State entries are plain numbers, flags and positions. WinButtonClick differs from the other
  // Call entries in taking a number, the reward's multiplier.
  registry.Register<WinPanel>("WinPanel")
      .Field("_finishHeadPanel", &WinPanel::_finishHeadPanel)
      .Field("_finishButton", &WinPanel::_finishButton)
      .Field("_finishRewardPanel", &WinPanel::_finishRewardPanel)
      .Field("_rewardMoneyText", &WinPanel::_rewardMoneyText)
      .Field("_x5Button", &WinPanel::_x5Button)
      .Field("_x5ButtonRewardText", &WinPanel::_x5ButtonRewardText)
      .Field("_x5ButtonRewardShadowText", &WinPanel::_x5ButtonRewardShadowText)
      .Field("_finishBackground", &WinPanel::_finishBackground)
      .Field("_blackCurtain", &WinPanel::_blackCurtain)
      .Field("_newSkinPanel", &WinPanel::_newSkinPanel)
      .Field("_newSkinFiller", &WinPanel::_newSkinFiller)
      .Field("_newSkinFillerLogo", &WinPanel::_newSkinFillerLogo)
      .Field("_newSkinCounter", &WinPanel::_newSkinCounter)
      .Field("_newSkinCounterShadow", &WinPanel::_newSkinCounterShadow)
      .Field("_newSkins", &WinPanel::_newSkins)
      .Field("_finishSkinHeadPanel", &WinPanel::_finishSkinHeadPanel)
      .Field("_newSkinOpenedLogo", &WinPanel::_newSkinOpenedLogo)
      .Field("_newSkinOpenedShine", &WinPanel::_newSkinOpenedShine)
      .Field("_getSkinButton", &WinPanel::_getSkinButton)
      .Field("_noThanksButton", &WinPanel::_noThanksButton)
      .Field("_youClaimedTextObject", &WinPanel::_youClaimedTextObject)
      .State("_money", &WinPanel::_money)
      .State("_currentOpenedSkinNumber", &WinPanel::_currentOpenedSkinNumber)
      .State("current", &WinPanel::current)
      .State("total", &WinPanel::total)
      .State("_x5WasWatched", &WinPanel::_x5WasWatched)
      .State("_skinWasClaimed", &WinPanel::_skinWasClaimed)
      .State("_finishHeadPanelPos", &WinPanel::_finishHeadPanelPos)
      .State("_finishButtonPos", &WinPanel::_finishButtonPos)
      .State("_finishRewardPanelPos", &WinPanel::_finishRewardPanelPos)
      .State("_x5ButtonPos", &WinPanel::_x5ButtonPos)
      .State("_claimed", &WinPanel::_claimed)
      .State("_videoPending", &WinPanel::_videoPending)
      .State("_setUp", &WinPanel::_setUp)
      .Call("GoToOpenSkinStage", &WinPanel::GoToOpenSkinStage)
      .Call("FinishX5ButtonClick", &WinPanel::FinishX5ButtonClick)
      .Call("FinishOpenSkinButtonClick", &WinPanel::FinishOpenSkinButtonClick)
      .Call("NoThanksButton", &WinPanel::NoThanksButton)
      .Call("WinButtonClick", &WinPanel::WinButtonClick)
      .Call("RestartButtonClick", &WinPanel::RestartButtonClick)
      .Call("LoadScene", &WinPanel::LoadScene);
}

}  // namespace klonkeroo
