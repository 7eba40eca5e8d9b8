/*
 * Enters three pop-up components in the global type registry, one chain of calls for each. Within
 * a chain, Field, State and Call entries pair a string with a pointer to a member, and here each
 * string equals the member's own name. One check at the top covers all three, so they are
 * registered together or not at all. The function has to keep its name and namespace, since
 * RageModePopup names it as a friend to open its private members.
 */
#include "screens/PopupTypes.h"

#include <typeindex>

#include "platform/animation/Animator.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "screens/BonusMiniGamePanel.h"
#include "screens/RageModePopup.h"
#include "screens/StartBoostersPanel.h"

namespace klonkeroo {

void RegisterPopupTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // RageModePopup stands for the whole group: if it were registered from anywhere else first, the
  // other two would be skipped here. A new pop-up added below is covered by the same check.
  if (registry.Find(std::type_index(typeid(RageModePopup))) != nullptr) return;
  // CallToStartGame must match the string the pop-up passes to Invoke. HideRageModePopup and
  // GrantRageMode have no entry, as the class calls them directly. _getButtonRVColor holds a
  // Sprite, not a colour.
  registry.Register<RageModePopup>("RageModePopup")
      .Field("_blackBackground", &RageModePopup::_blackBackground)
      .Field("_popupPanel", &RageModePopup::_popupPanel)
      .Field("_adsIcon", &RageModePopup::_adsIcon)
      .Field("_getButtonImage", &RageModePopup::_getButtonImage)
      .Field("_getButtonRVColor", &RageModePopup::_getButtonRVColor)
      .State("_rv", &RageModePopup::_rv)
      .State("_popupPanelPos", &RageModePopup::_popupPanelPos)
      .State("_chosen", &RageModePopup::_chosen)
      .State("_rageGranted", &RageModePopup::_rageGranted)
      .Call("ShowRageModePopup", &RageModePopup::ShowRageModePopup)
      .Call("EnableRageModeClick", &RageModePopup::EnableRageModeClick)
      .Call("CancelRageModeClick", &RageModePopup::CancelRageModeClick)
      .Call("CallToStartGame", &RageModePopup::CallToStartGame);
  // HideMiniGamePanel is entered here and again for BonusMiniGamePanel below; each entry points at
  // its own class's method, so the shared name ties neither to the other.
  registry.Register<StartBoostersPanel>("StartBoostersPanel")
      .Field("_blackBackground", &StartBoostersPanel::_blackBackground)
      .Field("_headerPanel", &StartBoostersPanel::_headerPanel)
      .Field("_boostersButtons", &StartBoostersPanel::_boostersButtons)
      .Field("_boostersAnimators", &StartBoostersPanel::_boostersAnimators)
      .Field("_adsIcon", &StartBoostersPanel::_adsIcon)
      .Field("_noThanksButton", &StartBoostersPanel::_noThanksButton)
      .State("_freeUse", &StartBoostersPanel::_freeUse)
      .State("_headerPanelPos", &StartBoostersPanel::_headerPanelPos)
      .State("_noThanksButtonPos", &StartBoostersPanel::_noThanksButtonPos)
      .State("_shown", &StartBoostersPanel::_shown)
      .Call("ShowBoosterPanel", &StartBoostersPanel::ShowBoosterPanel)
      .Call("BoosterButtonClick", &StartBoostersPanel::BoosterButtonClick)
      .Call("NoThanksButtonClick", &StartBoostersPanel::NoThanksButtonClick)
      .Call("HideMiniGamePanel", &StartBoostersPanel::HideMiniGamePanel);
  // Three texts come in pairs here, each with a ShadowText entry next to it. Where two members
  // have the same type, the compiler accepts either pointer beside either string, so a swapped
  // pair would go unnoticed.
  registry.Register<BonusMiniGamePanel>("BonusMiniGamePanel")
      .Field("_blackBackground", &BonusMiniGamePanel::_blackBackground)
      .Field("_finishTopPanel", &BonusMiniGamePanel::_finishTopPanel)
      .Field("_chestZone", &BonusMiniGamePanel::_chestZone)
      .Field("_miniGamePointerPanel", &BonusMiniGamePanel::_miniGamePointerPanel)
      .Field("_miniGamePointer", &BonusMiniGamePanel::_miniGamePointer)
      .Field("_claimButton", &BonusMiniGamePanel::_claimButton)
      .Field("_claimButtonText", &BonusMiniGamePanel::_claimButtonText)
      .Field("_claimButtonShadowText", &BonusMiniGamePanel::_claimButtonShadowText)
      .Field("_noThanksButton", &BonusMiniGamePanel::_noThanksButton)
      .Field("_noThanksText", &BonusMiniGamePanel::_noThanksText)
      .Field("_noThanksShadowText", &BonusMiniGamePanel::_noThanksShadowText)
      .Field("_yourRewardText", &BonusMiniGamePanel::_yourRewardText)
      .Field("_yourRewardShadowText", &BonusMiniGamePanel::_yourRewardShadowText)
      .Field("_coin", &BonusMiniGamePanel::_coin)
      .State("_money", &BonusMiniGamePanel::_money)
      .State("_lastMultiplier", &BonusMiniGamePanel::_lastMultiplier)
      .State("_isCheckPointer", &BonusMiniGamePanel::_isCheckPointer)
      .State("_left", &BonusMiniGamePanel::_left)
      .State("_finishTopPanelPos", &BonusMiniGamePanel::_finishTopPanelPos)
      .State("_claimButtonPos", &BonusMiniGamePanel::_claimButtonPos)
      .State("_noThanksButtonPos", &BonusMiniGamePanel::_noThanksButtonPos)
      .State("_miniGamePointerPanelPos", &BonusMiniGamePanel::_miniGamePointerPanelPos)
      .State("_chestZoneScale", &BonusMiniGamePanel::_chestZoneScale)
      .Call("ClaimButtonClick", &BonusMiniGamePanel::ClaimButtonClick)
      .Call("NoThanksButtonClick", &BonusMiniGamePanel::NoThanksButtonClick)
      .Call("ShowClaimedRVDelay", &BonusMiniGamePanel::ShowClaimedRVDelay)
      .Call("HideMiniGamePanel", &BonusMiniGamePanel::HideMiniGamePanel);
}

}  // namespace klonkeroo
