/*
 * Enters the chest room component in the type registry under text names, one chained entry per
 * listed member. References and sprites set up in the scene go in as fields, values that change
 * while the room runs go in as state, and the methods go in as calls. The routine handles, the
 * opened-chest flags, the sliding flag and the video request number have no entry here.
 */
#include "screens/ChestWindowTypes.h"

#include <typeindex>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "platform/ui/Text.h"
#include "screens/ChestWindow.h"

namespace klonkeroo {

// The pointers to private members compile because ChestWindow declares this function a friend, so
// its name and namespace must match that declaration.
void RegisterChestWindowTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // The lookup goes by C++ type, not by the text name, so a second call returns before it adds
  // anything.
  if (registry.Find(std::type_index(typeid(ChestWindow))) != nullptr) return;
  // Each string is written apart from the member it names. Renaming a member in the class leaves
  // its string as it was, and a string that changes no longer matches whatever refers to the old
  // one.
  registry.Register<ChestWindow>("ChestWindow")
      .Field("_blackBackground", &ChestWindow::_blackBackground)
      .Field("_headerSign", &ChestWindow::_headerSign)
      .Field("_topPrizePanel", &ChestWindow::_topPrizePanel)
      .Field("_newSkinImage", &ChestWindow::_newSkinImage)
      .Field("_bestPrizeMoneyContainer", &ChestWindow::_bestPrizeMoneyContainer)
      .Field("_bestPrizeMoneyText", &ChestWindow::_bestPrizeMoneyText)
      .Field("_newSkinsCollection", &ChestWindow::_newSkinsCollection)
      .Field("_chestPanel", &ChestWindow::_chestPanel)
      .Field("_chests", &ChestWindow::_chests)
      .Field("_chestsRewardText", &ChestWindow::_chestsRewardText)
      .Field("_chestsRewardSkins", &ChestWindow::_chestsRewardSkins)
      .Field("_extraRewardShine", &ChestWindow::_extraRewardShine)
      .Field("_keysPanel", &ChestWindow::_keysPanel)
      .Field("_keysImage", &ChestWindow::_keysImage)
      .Field("_keyOn", &ChestWindow::_keyOn)
      .Field("_keyOff", &ChestWindow::_keyOff)
      .Field("_selectChestTransform", &ChestWindow::_selectChestTransform)
      .Field("_threeKeysButton", &ChestWindow::_threeKeysButton)
      .Field("_noThanksButton", &ChestWindow::_noThanksButton)
      .State("rewards", &ChestWindow::rewards)
      .State("keysCount", &ChestWindow::keysCount)
      .State("isRewardKeys", &ChestWindow::isRewardKeys)
      .State("hasSkinToOpen", &ChestWindow::hasSkinToOpen)
      .State("_currentOpenedSkinNumber", &ChestWindow::_currentOpenedSkinNumber)
      .State("_headerSignPos", &ChestWindow::_headerSignPos)
      .State("_topPrizePanelPos", &ChestWindow::_topPrizePanelPos)
      .State("_keyPanelPos", &ChestWindow::_keyPanelPos)
      .State("_selectChestTransformPos", &ChestWindow::_selectChestTransformPos)
      .State("_noThanksButtonPos", &ChestWindow::_noThanksButtonPos)
      .State("_threeKeysButtonPos", &ChestWindow::_threeKeysButtonPos)
      .State("_chestPanelScale", &ChestWindow::_chestPanelScale)
      .State("_extraKeysGiven", &ChestWindow::_extraKeysGiven)
      .State("_videoWaiting", &ChestWindow::_videoWaiting)
      .Call("ShowChestWindow", &ChestWindow::ShowChestWindow)
      .Call("OpenChest", &ChestWindow::OpenChest)
      .Call("GetExtraKeysClick", &ChestWindow::GetExtraKeysClick)
      .Call("NoThanksButtonClick", &ChestWindow::NoThanksButtonClick)
      .Call("HideChestPanel", &ChestWindow::HideChestPanel);
}

}  // namespace klonkeroo
