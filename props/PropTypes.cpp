/*
 * Tells the type registry, by name, about the prop classes and two enums, with the members and
 * methods it may reach. RegisterPropTypes is the way in: it registers the enemy types, stops if
 * the props are already there, then runs the three groups of PropRegistration. A member's entry
 * pairs a string with a member pointer, so renaming a member in its class breaks the build here
 * until the pointer is changed, while the string is not checked against it.
 */
#include "props/PropTypes.h"

#include <typeindex>

#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scenes/TypeRegistry.h"
#include "props/DestroyableBlendObject.h"
#include "props/DestroyableBox.h"
#include "props/DestroyableChest.h"
#include "props/Explosive.h"
#include "props/FinishZone.h"
#include "props/Glass.h"
#include "props/KeyObject.h"
#include "props/Money.h"

namespace klonkeroo {

// The prop classes let this read their fields for the registry.
struct PropRegistration {
  // Static members of one struct, so a prop class needs a single friend line to open its private
  // fields to whichever group lists it.
  static void Breakables(TypeRegistry& registry);
  static void Barrel(TypeRegistry& registry);
  static void Pickups(TypeRegistry& registry);
};

void PropRegistration::Breakables(TypeRegistry& registry) {
  // Glass only reads the members given as Field; _isBroken, which it sets itself when it shatters,
  // is given as State. A member added to the class should be listed by the same split.
  registry.Register<Glass>("Glass")
      .Field("_breaksByTrigger", &Glass::_breaksByTrigger)
      .Field("_breaksByBone", &Glass::_breaksByBone)
      .Field("_wholeModel", &Glass::_wholeModel)
      .Field("_collider", &Glass::_collider)
      .Field("_slowDownCollider", &Glass::_slowDownCollider)
      .Field("_cellsContainer", &Glass::_cellsContainer)
      .Field("_whatNeedToFallOnMe", &Glass::_whatNeedToFallOnMe)
      .Field("_cellsRb", &Glass::_cellsRb)
      .Field("_guide", &Glass::_guide)
      .Field("_whomIllActivateToAttack", &Glass::_whomIllActivateToAttack)
      .State("_isBroken", &Glass::_isBroken);
  registry.Register<DestroyableBox>("DestroyableBox")
      .Field("_wholeModel", &DestroyableBox::_wholeModel)
      .Field("_cellsContainer", &DestroyableBox::_cellsContainer)
      .Field("_cellsRb", &DestroyableBox::_cellsRb)
      .State("_isAlive", &DestroyableBox::_isAlive);
  // OpenChest is listed as a Call, so it can be reached by name as well as from Explosive. Its own
  // _isOpen check makes a repeated call do nothing, so the coins and OpenChestMoney are handled
  // once.
  registry.Register<DestroyableChest>("DestroyableChest")
      .Field("_chestDoor", &DestroyableChest::_chestDoor)
      .Field("_chestMoney", &DestroyableChest::_chestMoney)
      .Field("_slowDownSphere", &DestroyableChest::_slowDownSphere)
      .State("_isOpen", &DestroyableChest::_isOpen)
      .Call("OpenChest", &DestroyableChest::OpenChest);
  registry.Register<DestroyableBlendObject>("DestroyableBlendObject")
      .Field("_skinnedMesh", &DestroyableBlendObject::_skinnedMesh)
      .Field("_rb", &DestroyableBlendObject::_rb)
      .Field("_centerPoint", &DestroyableBlendObject::_centerPoint);
}

// Both enums are registered ahead of the class whose BehaviourType and _flyDirection use them, in
// the same way as the enemy types are registered ahead of the props that refer to them.
void PropRegistration::Barrel(TypeRegistry& registry) {
  // A value added to ExplosiveType needs its own pair here; the numbers come from the enum, so
  // OnlyFly stands for 3.
  registry.RegisterEnum<ExplosiveType>("ExplosiveType",
                                       {{"InstantBoom", ExplosiveType::InstantBoom},
                                        {"FlyAndBoom", ExplosiveType::FlyAndBoom},
                                        {"CatchAndBoom", ExplosiveType::CatchAndBoom},
                                        {"OnlyFly", ExplosiveType::OnlyFly},
                                        {"None", ExplosiveType::None}});
  // Forward is 0 and the default of _flyDirection, so a barrel that was never struck reads as
  // Forward.
  registry.RegisterEnum<DirectionType>("DirectionType", {{"Forward", DirectionType::Forward},
                                                         {"Left", DirectionType::Left},
                                                         {"Right", DirectionType::Right}});
  // The Field entries are the level's set-up: fly points, heights, delays and victim lists, with
  // four lists for each of the three directions. The State entries together describe a flight
  // under way: while _isFlying is true, Update needs the start, the end point, both times and
  // _needToRichochet, so they make sense only as a set. _hasWhatToRotate belongs with them because
  // it is worked out in Start, not set up by the level.
  registry.Register<Explosive>("Explosive")
      .Field("BehaviourType", &Explosive::BehaviourType)
      .Field("_barrelCollider", &Explosive::_barrelCollider)
      .Field("_targetFlyPoint", &Explosive::_targetFlyPoint)
      .Field("IsEasyMode", &Explosive::IsEasyMode)
      .Field("_ricochetLeftFlyPoint", &Explosive::_ricochetLeftFlyPoint)
      .Field("_ricochetRightFlyPoint", &Explosive::_ricochetRightFlyPoint)
      .Field("_ricochetParticle", &Explosive::_ricochetParticle)
      .Field("_killingList", &Explosive::_killingList)
      .Field("_glassList", &Explosive::_glassList)
      .Field("_disableList", &Explosive::_disableList)
      .Field("_explosiveList", &Explosive::_explosiveList)
      .Field("_ricoFlyHeight", &Explosive::_ricoFlyHeight)
      .Field("_ricoFlyDelay", &Explosive::_ricoFlyDelay)
      .Field("_targetFlyHeight", &Explosive::_targetFlyHeight)
      .Field("_targetFlyDelay", &Explosive::_targetFlyDelay)
      .Field("_isMultiTargeted", &Explosive::_isMultiTargeted)
      .Field("_targetPointLeft", &Explosive::_targetPointLeft)
      .Field("_targetPointRight", &Explosive::_targetPointRight)
      .Field("_targetPointForward", &Explosive::_targetPointForward)
      .Field("_whomIllKillMultiTargetForward", &Explosive::_whomIllKillMultiTargetForward)
      .Field("_whomIllDetonateMultiTargetForward", &Explosive::_whomIllDetonateMultiTargetForward)
      .Field("_whomIllBreakeMultiTargetForward", &Explosive::_whomIllBreakeMultiTargetForward)
      .Field("_whomIllFallMultiTargetForward", &Explosive::_whomIllFallMultiTargetForward)
      .Field("_whomIllKillMultiTargetRight", &Explosive::_whomIllKillMultiTargetRight)
      .Field("_whomIllDetonateMultiTargetRight", &Explosive::_whomIllDetonateMultiTargetRight)
      .Field("_whomIllBreakeMultiTargetRight", &Explosive::_whomIllBreakeMultiTargetRight)
      .Field("_whomIllFallMultiTargetRight", &Explosive::_whomIllFallMultiTargetRight)
      .Field("_whomIllKillMultiTargetLeft", &Explosive::_whomIllKillMultiTargetLeft)
      .Field("_whomIllDetonateMultiTargetLeft", &Explosive::_whomIllDetonateMultiTargetLeft)
      .Field("_whomIllBreakeMultiTargetLeft", &Explosive::_whomIllBreakeMultiTargetLeft)
      .Field("_whomIllFallMultiTargetLeft", &Explosive::_whomIllFallMultiTargetLeft)
      .Field("_slowDownSphere", &Explosive::_slowDownSphere)
      .Field("_wholeModel", &Explosive::_wholeModel)
      .Field("_cellsContainer", &Explosive::_cellsContainer)
      .Field("_cellsRb", &Explosive::_cellsRb)
      .Field("_boomFx", &Explosive::_boomFx)
      .Field("_guide", &Explosive::_guide)
      .Field("_whatToRotate", &Explosive::_whatToRotate)
      .Field("_whatChestToOpened", &Explosive::_whatChestToOpened)
      .State("_flyDirection", &Explosive::_flyDirection)
      .State("_targetFlyingPos", &Explosive::_targetFlyingPos)
      .State("_ricochetFlyPos", &Explosive::_ricochetFlyPos)
      .State("_startFlyingPos", &Explosive::_startFlyingPos)
      .State("_targetFlyPointPosition", &Explosive::_targetFlyPointPosition)
      .State("_currentFlyingTime", &Explosive::_currentFlyingTime)
      .State("_totalFlyingTime", &Explosive::_totalFlyingTime)
      .State("_needToRichochet", &Explosive::_needToRichochet)
      .State("_isFlying", &Explosive::_isFlying)
      .State("_isAlive", &Explosive::_isAlive)
      .State("_hasWhatToRotate", &Explosive::_hasWhatToRotate)
      .Call("Boom", &Explosive::Boom);
}

// The key and the coin list no State: once taken, it is their disabled collider that marks them,
// not a flag of their own.
void PropRegistration::Pickups(TypeRegistry& registry) {
  registry.Register<KeyObject>("KeyObject")
      .Field("_keyAnimator", &KeyObject::_keyAnimator)
      .Field("_getKeyFX", &KeyObject::_getKeyFX);
  registry.Register<Money>("Money")
      .Field("_coinAnimator", &Money::_coinAnimator)
      .Field("_getMoneyFX", &Money::_getMoneyFX);
  // No members to list: its one piece of data is the static Instance, which Awake fills.
  registry.Register<FinishZone>("FinishZone");
}

void RegisterPropTypes() {
  // Barrels and glass refer to enemies, so those come first.
  RegisterEnemyTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  // Explosive stands for the whole set, since the three groups are registered together below; a
  // second call finds it and registers no prop twice. RegisterEnemyTypes has already run again by
  // then, so it has to bear repeated calls.
  if (registry.Find(std::type_index(typeid(Explosive))) != nullptr) return;
  PropRegistration::Breakables(registry);
  PropRegistration::Barrel(registry);
  PropRegistration::Pickups(registry);
}

}  // namespace klonkeroo
