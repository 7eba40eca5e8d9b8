#include "screens/ScreenTypes.h"

#include <typeindex>

#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "screens/GameUI.h"

namespace klonkeroo {

void RegisterScreenTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(GameUI))) != nullptr) return;
  registry.Register<GameUI>("GameUI")
      .Field("_controlCameraPanel", &GameUI::_controlCameraPanel)
      .Field("_startPanel", &GameUI::_startPanel)
      .Field("_progressBarImage", &GameUI::_progressBarImage)
      .Field("_firstLessonPanel", &GameUI::_firstLessonPanel)
      .Field("_secondLessonPanel", &GameUI::_secondLessonPanel)
      .Field("_throwingEnemyLessonPanel", &GameUI::_throwingEnemyLessonPanel)
      .Field("_bossHealthBar", &GameUI::_bossHealthBar)
      .Field("_healthbarColors", &GameUI::_healthbarColors)
      .Field("_batHeigthKoef", &GameUI::_batHeigthKoef)
      .State("_startMousePos", &GameUI::_startMousePos)
      .State("_controlHelperZonePos", &GameUI::_controlHelperZonePos)
      .State("_isPlayerHolding", &GameUI::_isPlayerHolding)
      .State("_isFirstSwipe", &GameUI::_isFirstSwipe)
      .State("_isPopUpShowed", &GameUI::_isPopUpShowed)
      .Call("StartHolding", &GameUI::StartHolding)
      .Call("FinishHolding", &GameUI::FinishHolding)
      .Call("StartPanelClick", &GameUI::StartPanelClick)
      .Call("ShowTutoiral", &GameUI::ShowTutoiral)
      .Call("HideTutorial", &GameUI::HideTutorial);
}

}  // namespace klonkeroo
