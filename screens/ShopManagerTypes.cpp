/*
 * Hands ShopManager's members to the global type registry under string names, so they can be
 * looked up by name as well as through the class. One function does the work: it asks the registry
 * whether the C++ type is already known and, if not, registers it and chains the entries onto the
 * result. The entries come in three groups: Field for the screen's parts, colours and sprites,
 * State for the values it works with, such as current choices, money and timers, and Call for
 * methods. A repeated call adds nothing, because the check comes first.
 */
#include "screens/ShopManagerTypes.h"

#include <typeindex>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "screens/ShopManager.h"

namespace klonkeroo {

// Both typeid and the member pointers need the full definition of ShopManager, so its header has
// to be included here. The compiler checks a member pointer but not the string beside it: renaming
// a member breaks the build at this list, while a mistyped string still compiles.
void RegisterShopManagerTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // The lookup goes by C++ type, not by the registered name. On the first call Find gives null and
  // the registration runs; on a later call it gives the existing entry and the function returns
  // before Register.
  if (registry.Find(std::type_index(typeid(ShopManager))) != nullptr) return;
  // The strings repeat the member names exactly, including the spelling "Choosen", so correcting
  // it in the class alone would leave the two apart. Bat, trail and hand members come in threes,
  // for grid buttons, icons, sprites and both kinds of mark, so another kind of skin would need an
  // entry in each of those groups.
  registry.Register<ShopManager>("ShopManager")
      .Field("_backgroundImage", &ShopManager::_backgroundImage)
      .Field("_backButton", &ShopManager::_backButton)
      .Field("_moneyPanel", &ShopManager::_moneyPanel)
      .Field("_moneyText", &ShopManager::_moneyText)
      .Field("_switchButtons", &ShopManager::_switchButtons)
      .Field("_switchButtonsChoosenMark", &ShopManager::_switchButtonsChoosenMark)
      .Field("_switchButtonsText", &ShopManager::_switchButtonsText)
      .Field("_switchButtonTextChoosenColor", &ShopManager::_switchButtonTextChoosenColor)
      .Field("_switchButtonTextUnchoosenColor", &ShopManager::_switchButtonTextUnchoosenColor)
      .Field("_switchImageLogo", &ShopManager::_switchImageLogo)
      .Field("_mainPanel", &ShopManager::_mainPanel)
      .Field("_typeGrids", &ShopManager::_typeGrids)
      .Field("_batGridButtons", &ShopManager::_batGridButtons)
      .Field("_trailGridButtons", &ShopManager::_trailGridButtons)
      .Field("_handGridButtons", &ShopManager::_handGridButtons)
      .Field("_batButtonsIcon", &ShopManager::_batButtonsIcon)
      .Field("_trailButtonsIcon", &ShopManager::_trailButtonsIcon)
      .Field("_handButtonsIcon", &ShopManager::_handButtonsIcon)
      .Field("_batButtonsSprites", &ShopManager::_batButtonsSprites)
      .Field("_trailButtonsSprites", &ShopManager::_trailButtonsSprites)
      .Field("_handButtonsSprites", &ShopManager::_handButtonsSprites)
      .Field("_batButtonsChoosenMark", &ShopManager::_batButtonsChoosenMark)
      .Field("_trailButtonsChoosenMark", &ShopManager::_trailButtonsChoosenMark)
      .Field("_handButtonsChoosenMark", &ShopManager::_handButtonsChoosenMark)
      .Field("_batButtonsRandomMark", &ShopManager::_batButtonsRandomMark)
      .Field("_trailButtonsRandomMark", &ShopManager::_trailButtonsRandomMark)
      .Field("_handButtonsRandomMark", &ShopManager::_handButtonsRandomMark)
      .Field("_buyButton", &ShopManager::_buyButton)
      .Field("_buyButtonTransform", &ShopManager::_buyButtonTransform)
      .Field("_buyButtonPrice", &ShopManager::_buyButtonPrice)
      .Field("_buyButtonShadow", &ShopManager::_buyButtonShadow)
      .Field("_extraMoneyButton", &ShopManager::_extraMoneyButton)
      .Field("_extraMoneyTransform", &ShopManager::_extraMoneyTransform)
      .State("_currentGridNumber", &ShopManager::_currentGridNumber)
      .State("_currentBatSkinNumber", &ShopManager::_currentBatSkinNumber)
      .State("_currentTrailSkinNumber", &ShopManager::_currentTrailSkinNumber)
      .State("_currentHandSkinNumber", &ShopManager::_currentHandSkinNumber)
      .State("_currentMoney", &ShopManager::_currentMoney)
      .State("_openPrice", &ShopManager::_openPrice)
      .State("_currentOpenedSkinNumber", &ShopManager::_currentOpenedSkinNumber)
      .State("_openSkinAnimationActive", &ShopManager::_openSkinAnimationActive)
      .State("_skinTimer", &ShopManager::_skinTimer)
      .State("_timerCounter", &ShopManager::_timerCounter)
      .State("_isFirstLoad", &ShopManager::_isFirstLoad)
      .State("OpenBatSkin", &ShopManager::OpenBatSkin)
      .State("OpenTrailSkin", &ShopManager::OpenTrailSkin)
      .State("OpenHandSkin", &ShopManager::OpenHandSkin)
      .State("_backButtonPos", &ShopManager::_backButtonPos)
      .State("_moneyPanelPos", &ShopManager::_moneyPanelPos)
      .State("_mainPanelPos", &ShopManager::_mainPanelPos)
      .State("_buyButtonPos", &ShopManager::_buyButtonPos)
      .State("_extraMoneyButtonPos", &ShopManager::_extraMoneyButtonPos)
      .State("_pendingSkinNumber", &ShopManager::_pendingSkinNumber)
      .State("_rewardedWaiting", &ShopManager::_rewardedWaiting)
      .State("_isOpen", &ShopManager::_isOpen)
      .Call("LoadAndShowShop", &ShopManager::LoadAndShowShop)
      .Call("SwitchButtonClick", &ShopManager::SwitchButtonClick)
      .Call("SkinBatButtonClick", &ShopManager::SkinBatButtonClick)
      .Call("SkinTrailButtonClick", &ShopManager::SkinTrailButtonClick)
      .Call("SkinHandsButtonClick", &ShopManager::SkinHandsButtonClick)
      .Call("BuyButtonClick", &ShopManager::BuyButtonClick)
      .Call("OpenSkinByRV", &ShopManager::OpenSkinByRV)
      .Call("CloseShopClick", &ShopManager::CloseShopClick)
      .Call("ShowPlayerHands", &ShopManager::ShowPlayerHands);
}

}  // namespace klonkeroo
