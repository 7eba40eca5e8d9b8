/*
 * Describes the global manager and the level controller to the shared TypeRegistry by pairing text
 * names with member pointers. Set-up values go in as Field, values read through a getter as
 * Property, run-time values as State and actions as Call. RegisterGameTypes runs this after the
 * platform, sound, enemy and prop types and before the player, screen and autoplay ones. The names
 * are plain strings, so renaming a C++ member leaves its registered name as it was.
 */
#include "core/CoreTypes.h"

#include <typeindex>

#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "platform/render/MaterialField.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterCoreTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // GlobalGameManager stands for both types: once it is found, the whole function returns and
  // GameController is not registered again either. A type added here is covered by the same test
  // as long as it is registered below it.
  if (registry.Find(std::type_index(typeid(GlobalGameManager))) != nullptr) return;
  // Level, Money, Vibrate and Sound sit in private members, so their getters are registered
  // instead. The setters have names of their own; an overload sharing a getter's name could make
  // its member pointer ambiguous.
  registry.Register<GlobalGameManager>("GlobalGameManager")
      .Field("_sceneNames", &GlobalGameManager::_sceneNames)
      .Field("IsThrowBuild", &GlobalGameManager::IsThrowBuild)
      .Field("AdsEnabled", &GlobalGameManager::AdsEnabled)
      .Field("IsCheckInternetConnection", &GlobalGameManager::IsCheckInternetConnection)
      .Property("Level", &GlobalGameManager::Level)
      .Property("Money", &GlobalGameManager::Money)
      .State("StartPrice", &GlobalGameManager::StartPrice)
      .State("AdditionalPrice", &GlobalGameManager::AdditionalPrice)
      .State("ExtraMoneyCount", &GlobalGameManager::ExtraMoneyCount)
      .State("CurrentOpenSkinsCount", &GlobalGameManager::CurrentOpenSkinsCount)
      .State("OpenBatSkin", &GlobalGameManager::OpenBatSkin)
      .State("OpenTrailSkin", &GlobalGameManager::OpenTrailSkin)
      .State("OpenHandSkin", &GlobalGameManager::OpenHandSkin)
      .State("DeathCount", &GlobalGameManager::DeathCount)
      .Property("Vibrate", &GlobalGameManager::Vibrate)
      .Property("Sound", &GlobalGameManager::Sound)
      .Call("LoadNextScene", &GlobalGameManager::LoadNextScene);

  // Vibrate and Sound are State here but Property on the manager, because the controller keeps
  // plain public copies. The Call entries all take no arguments and return nothing; methods that
  // need an argument, such as EnemyDeathEvent, are not listed.
  registry.Register<GameController>("GameController")
      .Field("HandBorderAngleY", &GameController::HandBorderAngleY)
      .Field("HandBorderAngleX", &GameController::HandBorderAngleX)
      .Field("AngleSmoothness", &GameController::AngleSmoothness)
      .Field("MoveSmoothness", &GameController::MoveSmoothness)
      .Field("ArenaMode", &GameController::ArenaMode)
      .Field("_firstWaveCount", &GameController::_firstWaveCount)
      .Field("_secondWaveCount", &GameController::_secondWaveCount)
      .Field("_thirdWaveCount", &GameController::_thirdWaveCount)
      .Field("_fourthWaveCount", &GameController::_fourthWaveCount)
      .Field("IsBonusLevel", &GameController::IsBonusLevel)
      .Field("KnifeLevel", &GameController::KnifeLevel)
      .Field("IsTestLevel", &GameController::IsTestLevel)
      .Field("IsMirroredLevel", &GameController::IsMirroredLevel)
      .Field("IsHuggyLevel", &GameController::IsHuggyLevel)
      .Field("Enemies", &GameController::Enemies)
      .Field("CameraPoints", &GameController::CameraPoints)
      .Field("RageSkybox", &GameController::RageSkybox)
      .Property("IsGame", &GameController::IsGame)
      .State("CurrentEnemyNumber", &GameController::CurrentEnemyNumber)
      .State("MoneyOnLevel", &GameController::MoneyOnLevel)
      .State("OpenChestMoney", &GameController::OpenChestMoney)
      .State("RageMode", &GameController::RageMode)
      .State("RageKoeff", &GameController::RageKoeff)
      .State("Vibrate", &GameController::Vibrate)
      .State("Sound", &GameController::Sound)
      .Call("StartGame", &GameController::StartGame)
      .Call("Finish", &GameController::Finish)
      .Call("GameOver", &GameController::GameOver)
      .Call("Revive", &GameController::Revive)
      .Call("AutoKillInRageMode", &GameController::AutoKillInRageMode)
      .Call("EnableRageMode", &GameController::EnableRageMode)
      .Call("EnableHuggyMode", &GameController::EnableHuggyMode);
}

}  // namespace klonkeroo
