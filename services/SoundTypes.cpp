/*
 * Makes the sound manager known to the type registry, along with what it depends on. The audio
 * types come first, then the game's clip library is handed over, and last the manager's clips,
 * source and methods are listed by name. A renamed member has to be followed up in this list.
 */
#include "services/SoundTypes.h"

#include <typeindex>

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipFamily.h"
#include "platform/scenes/TypeRegistry.h"
#include "services/SoundManager.h"
#include "services/sounds/GameClips.h"

namespace klonkeroo {

// SoundManager names this function a friend, which opens its private clip members to the pointers
// below.
void RegisterSoundTypes() {
  RegisterAudioTypes();  // _source refers to AudioSource, which must be known first
  UseSessionClips(&GameClipLibrary);
  TypeRegistry& registry = TypeRegistry::Global();
  // Only the manager's own registration is guarded. The two calls above run again each time, so
  // they have to tolerate being repeated.
  if (registry.Find(std::type_index(typeid(SoundManager))) != nullptr) return;
  // Lists of clips and single clips both go in as Field. _source is State because Awake looks it
  // up on the object itself. The Call entries are the play methods that take no argument;
  // PlayThud, which needs a volume, is not among them.
  registry.Register<SoundManager>("SoundManager")
      .Field("_batHitEnemy", &SoundManager::_batHitEnemy)
      .Field("_breakeGlass", &SoundManager::_breakeGlass)
      .Field("_ballHit", &SoundManager::_ballHit)
      .Field("_barrelExplode", &SoundManager::_barrelExplode)
      .Field("_money", &SoundManager::_money)
      .Field("_woodBarrelSmash", &SoundManager::_woodBarrelSmash)
      .Field("_moneyChest", &SoundManager::_moneyChest)
      .Field("_rocketThrow", &SoundManager::_rocketThrow)
      .Field("_cheers", &SoundManager::_cheers)
      .Field("_batHitBox", &SoundManager::_batHitBox)
      .Field("_playerDie", &SoundManager::_playerDie)
      .Field("_playerOnFinish", &SoundManager::_playerOnFinish)
      .Field("_openSkin", &SoundManager::_openSkin)
      .Field("_randomSkin", &SoundManager::_randomSkin)
      .Field("_batWhoosh", &SoundManager::_batWhoosh)
      .Field("_bodyThud", &SoundManager::_bodyThud)
      .State("_source", &SoundManager::_source)
      .Call("PlayHitEnemy", &SoundManager::PlayHitEnemy)
      .Call("PlayBreakeGlass", &SoundManager::PlayBreakeGlass)
      .Call("PlayBallHit", &SoundManager::PlayBallHit)
      .Call("PlayBarrelExplode", &SoundManager::PlayBarrelExplode)
      .Call("PlayWoodBarrelExplode", &SoundManager::PlayWoodBarrelExplode)
      .Call("PlayMoney", &SoundManager::PlayMoney)
      .Call("PlayMoneyChest", &SoundManager::PlayMoneyChest)
      .Call("PlayRocketThrow", &SoundManager::PlayRocketThrow)
      .Call("PlayCheers", &SoundManager::PlayCheers)
      .Call("PlayHitBox", &SoundManager::PlayHitBox)
      .Call("PlayDie", &SoundManager::PlayDie)
      .Call("PlayFinish", &SoundManager::PlayFinish)
      .Call("PlayOpenSkin", &SoundManager::PlayOpenSkin)
      .Call("PlayRandomSkin", &SoundManager::PlayRandomSkin)
      .Call("PlayWhoosh", &SoundManager::PlayWhoosh);
}

}  // namespace klonkeroo
