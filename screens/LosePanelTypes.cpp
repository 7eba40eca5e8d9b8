/*
 * Describes LosePanel to the type registry by pairing names with member pointers: scene references
 * as Field, the panel's own values as State and its callable methods as Call. The pointers to
 * private members compile because LosePanel declares RegisterLosePanelTypes a friend.
 */
#include "screens/LosePanelTypes.h"

#include <typeindex>

#include "platform/objects/Transform.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/LosePanel.h"

namespace klonkeroo {

void RegisterLosePanelTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(LosePanel))) != nullptr) return;
  // The compiler checks the member pointers but not the strings, so a renamed member needs its
  // name changed by hand. LoadScene is also the string GrantSkip gives to Invoke.
  registry.Register<LosePanel>("LosePanel")
      .Field("_loseBackground", &LosePanel::_loseBackground)
      .Field("_tryAgainText", &LosePanel::_tryAgainText)
      .Field("_revivePanel", &LosePanel::_revivePanel)
      .Field("_reviveFiller", &LosePanel::_reviveFiller)
      .Field("_reviveCounter", &LosePanel::_reviveCounter)
      .Field("_reviveButton", &LosePanel::_reviveButton)
      .Field("_skipButton", &LosePanel::_skipButton)
      .Field("_retryButton", &LosePanel::_retryButton)
      .State("_reviveWasUsed", &LosePanel::_reviveWasUsed)
      .State("_tryAgainTextPos", &LosePanel::_tryAgainTextPos)
      .State("_reviveButtonPos", &LosePanel::_reviveButtonPos)
      .State("_retryButtonPos", &LosePanel::_retryButtonPos)
      .State("_skipButtonPos", &LosePanel::_skipButtonPos)
      .State("_revivePanelScale", &LosePanel::_revivePanelScale)
      .Call("UpdateLosePanel", &LosePanel::UpdateLosePanel)
      .Call("ReviveButtonClick", &LosePanel::ReviveButtonClick)
      .Call("SkipButtonClick", &LosePanel::SkipButtonClick)
      .Call("LoseButtonClick", &LosePanel::LoseButtonClick)
      .Call("LoadScene", &LosePanel::LoadScene);
}

}  // namespace klonkeroo
