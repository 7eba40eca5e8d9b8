/*
 * Describes the player rig, its path zones and the things it throws to the global TypeRegistry,
 * tying a text name to each listed member and method. Fields hold mostly references and tuning
 * values, State holds mostly what changes during play, and Call lists methods that can be reached
 * by name. Every string repeats the member's own spelling, odd ones included, as in
 * _currendHandSkin. One chain of calls describes one class, and the whole set is registered in a
 * single pass.
 */
#include "player/PlayerTypes.h"

#include <typeindex>

#include "platform/animation/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MaterialField.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scenes/TypeRegistry.h"
#include "player/CameraTargetPoint.h"
#include "player/HoopChecker.h"
#include "player/IngameCrosshairTipObject.h"
#include "player/Knife.h"
#include "player/PhysicalThrowable.h"
#include "player/Player.h"
#include "player/SlowSpeedController.h"
#include "player/SplineAccelerator.h"

namespace klonkeroo {

// Member pointers tie each entry to the real type of its member, so renaming or removing a member
// stops this function from compiling. The string beside the pointer is not checked that way and
// has to be changed by hand together with the member.
void RegisterPlayerTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // Player stands for the whole set: once it is found in the registry, everything below counts as
  // registered and a repeated call changes nothing. A type added below is covered by the same
  // check and needs none of its own.
  if (registry.Find(std::type_index(typeid(Player))) != nullptr) return;
  // Gives the two weapon modes their text names. It comes ahead of Player, whose Weapon state is
  // of this enum type.
  registry.RegisterEnum<WeaponMode>(
      "WeaponMode", {{"Bat", WeaponMode::Bat}, {"Throwable", WeaponMode::Throwable}});
  // _batRb and _batCollider are State because UpdateBatSkin takes them from the bat it shows,
  // while the _batSkins they come from are a Field. In the same way TakeKnifeInHand makes
  // _knifeInHand out of _knifePrefab. _swingLunge belongs with the position of _rotatePoint, since
  // HandsAtRest subtracts one from the other: a pivot at z 13 with a lunge of 5 rests at 8, but
  // with the lunge lost it would be read as resting at 13. ThrowKnife and DisableHandSkin are also
  // the strings passed to Invoke, so those names must stay equal in both places.
  registry.Register<Player>("Player")
      .Field("_playCamera", &Player::_playCamera)
      .State("_batCollider", &Player::_batCollider)
      .State("_batRb", &Player::_batRb)
      .Field("_playCollider", &Player::_playCollider)
      .Field("_playRb", &Player::_playRb)
      .Field("_rotatePoint", &Player::_rotatePoint)
      .Field("_handAnimator", &Player::_handAnimator)
      .Field("_handKnifePivotPoint", &Player::_handKnifePivotPoint)
      .Field("_knifeInHandParent", &Player::_knifeInHandParent)
      .Field("_knifePrefab", &Player::_knifePrefab)
      .State("_knifeInHand", &Player::_knifeInHand)
      .State("_knifeCurrentTargetPos", &Player::_knifeCurrentTargetPos)
      .State("Weapon", &Player::Weapon)
      .Field("MyShotPoint", &Player::MyShotPoint)
      .Field("MoneyFlyPoint", &Player::MoneyFlyPoint)
      .Field("KeyFlyPoint", &Player::KeyFlyPoint)
      .State("LastKnifeTargetTime", &Player::LastKnifeTargetTime)
      .State("LastKnifeTarget", &Player::LastKnifeTarget)
      .Field("_followSpeed", &Player::_followSpeed)
      .State("_speedKoef", &Player::_speedKoef)
      .Field("_standOffDistance", &Player::_standOffDistance)
      .State("_standOffKoef", &Player::_standOffKoef)
      .State("_swingLunge", &Player::_swingLunge)
      .Field("_slowMotionTime", &Player::_slowMotionTime)
      .Field("_follower", &Player::_follower)
      .Field("_finishParticles", &Player::_finishParticles)
      .Field("_rageModeParticle", &Player::_rageModeParticle)
      .Field("_huggyModeParticle", &Player::_huggyModeParticle)
      .Field("_batSkins", &Player::_batSkins)
      .Field("_trailSkins", &Player::_trailSkins)
      .Field("_handSkins", &Player::_handSkins)
      .Field("_rageModeBatMaterial", &Player::_rageModeBatMaterial)
      .State("_currentTarget", &Player::_currentTarget)
      .State("_defaultBatParent", &Player::_defaultBatParent)
      .State("_startRotateHandsEuler", &Player::_startRotateHandsEuler)
      .State("_defaultRotateHandsEuler", &Player::_defaultRotateHandsEuler)
      .State("_targetRotateHandsEuler", &Player::_targetRotateHandsEuler)
      .State("_targetMoveHandsPos", &Player::_targetMoveHandsPos)
      .State("_defaultBatPos", &Player::_defaultBatPos)
      .State("_defaultBatRot", &Player::_defaultBatRot)
      .State("_startSwipeKoef", &Player::_startSwipeKoef)
      .State("_downSpeedLimit", &Player::_downSpeedLimit)
      .State("_lastReviveTime", &Player::_lastReviveTime)
      .State("_splineAccelerationSpeed", &Player::_splineAccelerationSpeed)
      .State("_splineAccelerationTimer", &Player::_splineAccelerationTimer)
      .State("_splineCurrentAccelerationSpeed", &Player::_splineCurrentAccelerationSpeed)
      .State("_splineAccelerationKoef", &Player::_splineAccelerationKoef)
      .State("_currentSlowDownObjectCount", &Player::_currentSlowDownObjectCount)
      .State("_currendHandSkin", &Player::_currendHandSkin)
      .State("_currentBatSkin", &Player::_currentBatSkin)
      .State("_currentTrailSkin", &Player::_currentTrailSkin)
      .State("_isAlive", &Player::_isAlive)
      .State("_isSlowDownSpeed", &Player::_isSlowDownSpeed)
      .State("_isSplineAccelerationUp", &Player::_isSplineAccelerationUp)
      .State("_isSplineAccelerationAction", &Player::_isSplineAccelerationAction)
      .State("_isSplineAccelerationDown", &Player::_isSplineAccelerationDown)
      .Call("StartGame", &Player::StartGame)
      .Call("ChangeBatToKnife", &Player::ChangeBatToKnife)
      .Call("ThrowKnife", &Player::ThrowKnife)
      .Call("DecreaseSlowDownCounter", &Player::DecreaseSlowDownCounter)
      .Call("StopLookingAndWaitForNextTarget", &Player::StopLookingAndWaitForNextTarget)
      .Call("UpdateCameraTarget", &Player::UpdateCameraTarget)
      .Call("SetNextCameraTarget", &Player::SetNextCameraTarget)
      .Call("PlayerOnFinish", &Player::PlayerOnFinish)
      .Call("ShowFinishParticles", &Player::ShowFinishParticles)
      .Call("DefeatPlayer", &Player::DefeatPlayer)
      .Call("RevivePlayer", &Player::RevivePlayer)
      .Call("EnableRageMode", &Player::EnableRageMode)
      .Call("EnableHuggyMode", &Player::EnableHuggyMode)
      .Call("UpdateBatSkin", &Player::UpdateBatSkin)
      .Call("UpdateTrailSkin", &Player::UpdateTrailSkin)
      .Call("ChangeHandSkin", &Player::ChangeHandSkin)
      .Call("DisableHandSkin", &Player::DisableHandSkin);

  // The name alone is enough here: the class has no data of its own and works from the collider it
  // is handed and the shared instances.
  registry.Register<SlowSpeedController>("SlowSpeedController");
  // _triggerCollider and _mesh are private; they can be named here because SplineAccelerator
  // declares this very function a friend. Moving these lines into another function would need a
  // new friend declaration. The three public numbers keep their defaults from the class, 2, 0.75
  // and 3, unless something sets them.
  registry.Register<SplineAccelerator>("SplineAccelerator")
      .Field("SpeedAcclKoef", &SplineAccelerator::SpeedAcclKoef)
      .Field("SpeedAccTimer", &SplineAccelerator::SpeedAccTimer)
      .Field("SpeedTimer", &SplineAccelerator::SpeedTimer)
      .Field("_triggerCollider", &SplineAccelerator::_triggerCollider)
      .Field("_mesh", &SplineAccelerator::_mesh);
  registry.Register<CameraTargetPoint>("CameraTargetPoint")
      .State("_isActive", &CameraTargetPoint::_isActive);
  // ThrowKnife calls StartFlying directly, after it has detached the knife from the hand and
  // turned it to its aim. The Call entry makes the same method reachable by name as well.
  registry.Register<Knife>("Knife")
      .Field("_trail", &Knife::_trail)
      .Field("_liveCollider", &Knife::_liveCollider)
      .Field("_flyingSpeed", &Knife::_flyingSpeed)
      .State("_isFlying", &Knife::_isFlying)
      .State("_flyingTime", &Knife::_flyingTime)
      .Call("StartFlying", &Knife::StartFlying)
      .Call("FallDown", &Knife::FallDown);
  registry.Register<PhysicalThrowable>("PhysicalThrowable")
      .Field("_solidCollider", &PhysicalThrowable::_solidCollider)
      .Field("_slowDownSphere", &PhysicalThrowable::_slowDownSphere)
      .Field("_solidRb", &PhysicalThrowable::_solidRb)
      .Field("_guide", &PhysicalThrowable::_guide);
  registry.Register<IngameCrosshairTipObject>("IngameCrosshairTipObject")
      .Field("_crosshair", &IngameCrosshairTipObject::_crosshair);
  registry.Register<HoopChecker>("HoopChecker")
      .Field("_fxParticle", &HoopChecker::_fxParticle)
      .State("_isEmpty", &HoopChecker::_isEmpty);
}

}  // namespace klonkeroo
