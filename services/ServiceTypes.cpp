/*
 * Describes four components to the type registry by tying text names to their members. Field lists
 * the members that the components' own code only reads or leaves alone, State those it assigns
 * while running, and Call the methods to be reached by name. A member that is renamed, added or
 * moved between these roles has to be changed here too.
 */
#include "services/ServiceTypes.h"

#include <typeindex>

#include "platform/animation/Animator.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteField.h"
#include "services/ChangeEnemySkinPopup.h"
#include "services/GuideShow.h"
#include "services/InitCanvas.h"
#include "services/RateGamePanel.h"

namespace klonkeroo {

// Each of the four classes declares this function a friend, which is what lets it take pointers to
// their private members.
void RegisterServiceTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // RateGamePanel stands for the whole group: once it is found, none of the four is registered
  // again. A type added to the function has to come after this check.
  if (registry.Find(std::type_index(typeid(RateGamePanel))) != nullptr) return;
  registry.Register<RateGamePanel>("RateGamePanel")
      .Field("_popupBackground", &RateGamePanel::_popupBackground)
      .Field("_popUpPanel", &RateGamePanel::_popUpPanel)
      .Field("_laterButton", &RateGamePanel::_laterButton)
      .Field("_submitButton", &RateGamePanel::_submitButton)
      .Field("_starButtons", &RateGamePanel::_starButtons)
      .Field("_starOn", &RateGamePanel::_starOn)
      .Field("_starOff", &RateGamePanel::_starOff)
      .State("_popUpPanelPos", &RateGamePanel::_popUpPanelPos)
      .State("_currentStarCount", &RateGamePanel::_currentStarCount)
      .State("_closed", &RateGamePanel::_closed)
      .Call("StarClick", &RateGamePanel::StarClick)
      .Call("SubmitButtonClick", &RateGamePanel::SubmitButtonClick)
      .Call("LaterClick", &RateGamePanel::LaterClick)
      .Call("UpdateRatePanel", &RateGamePanel::UpdateRatePanel);
  // "CallToStartGame" is the same text the pop-up passes to Invoke, so the two spellings should
  // change together.
  registry.Register<ChangeEnemySkinPopup>("ChangeEnemySkinPopup")
      .Field("_popupPanel", &ChangeEnemySkinPopup::_popupPanel)
      .Field("_blackBackground", &ChangeEnemySkinPopup::_blackBackground)
      .State("_popupPanelPos", &ChangeEnemySkinPopup::_popupPanelPos)
      .State("_answered", &ChangeEnemySkinPopup::_answered)
      .Call("ShowHuggySkinPopup", &ChangeEnemySkinPopup::ShowHuggySkinPopup)
      .Call("HideHuggySkinPopup", &ChangeEnemySkinPopup::HideHuggySkinPopup)
      .Call("GetHuggySkinClick", &ChangeEnemySkinPopup::GetHuggySkinClick)
      .Call("CancelHuggySkinClick", &ChangeEnemySkinPopup::CancelHuggySkinClick)
      .Call("CallToStartGame", &ChangeEnemySkinPopup::CallToStartGame);
  // No Call entries here: the hint is driven by its trigger override alone.
  registry.Register<GuideShow>("GuideShow")
      .Field("_line", &GuideShow::_line)
      .Field("_finger", &GuideShow::_finger)
      .Field("_fingerAnimation", &GuideShow::_fingerAnimation)
      .State("_isShowing", &GuideShow::_isShowing);
  registry.Register<InitCanvas>("InitCanvas")
      .Field("_loadingBarFiller", &InitCanvas::_loadingBarFiller)
      .Field("_background", &InitCanvas::_background)
      .State("_leaving", &InitCanvas::_leaving);
}

}  // namespace klonkeroo
