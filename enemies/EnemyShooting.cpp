// The attack from a distance: each shooting kind turns, plays its throwing animation, lets the
// held projectile go a fixed time into it, and re-arms while it has projectiles left. The steps
// are chained by calls scheduled by name, and each does nothing once its enemy is dead.

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// Timed to the animations: the moment the hand lets go.
constexpr float kShootRelease = 0.1f;
constexpr float kSwingRelease = 0.5714286f;
constexpr float kGiantRelease = 0.71428573f;

// Works out the yaw in degrees that faces a point, measured from the z axis towards x because
// atan2 takes x first: an offset of (1, 0, 1) gives 45, and (-1, 0, 0) gives -90. Height is
// ignored. A point straight above or below has no heading, so the present yaw is kept and the
// enemy does not snap round to 0.
float YawTowards(const Transform& from, const Vector3& to) {
  const Vector3 d = to - from.Position();
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f) return from.EulerAngles().y;
  return std::atan2(d.x, d.z) * 57.29578f;
}

}  // namespace

// Has to run while the projectile is still in the hand: BulletStartFlying detaches it, and
// CreateNewBullet then uses this record to put the next one in the same place. With nothing held,
// the earlier record stays as it was.
void Enemy::RememberHandPlacement() {
  GameObject* held = _bulletObject.Get();
  if (held == nullptr) return;
  Transform& t = held->GetTransform();
  _bulletHandTransform = t.Parent();
  _bulletHandPosition = t.LocalPosition();
  _bulletHandEuler = t.LocalEulerAngles();
  _bulletHandScale = t.LocalScale();
}

void Enemy::ShootPlayer() {
  if (!IsAlive) return;
  Animator* animator = _animator.Get();
  Collider* search = _searchPlayerCollider.Get();
  const Vector3 euler = GetTransform().EulerAngles();
  // Shared by the counted and the endless swings. The release is a separate call by name, timed to
  // fall inside the animation that starts here.
  auto swing = [&] {
    _isShootingPlayer = true;
    if (animator != nullptr) animator->Play("Bat Attack", 0.0f);
    Invoke("BulletStartFlying", kSwingRelease);
  };
  const EnemyKind& kind = KindOf(State);
  switch (kind.Shot) {
    case ShotStyle::Rocket: {
      if (search != nullptr) search->SetEnabled(false);
      _isShootingPlayer = true;
      // An empty launcher gets this far: its search collider is already off and the shooting flag
      // set, but it neither turns nor fires.
      if (_bulletCount <= 0) return;
      GameController* controller = GameController::Instance.Get();
      if (controller != nullptr && controller->Sound) {
        if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayRocketThrow();
      }
      const float yaw = YawToPlayer();
      RememberHandPlacement();
      StartRoutine(
          LerpFunctions::RotateEuler(&GetTransform(), Vector3{euler.x, yaw, euler.z}, 0.1f));
      if (animator != nullptr) animator->Play("Shoot");
      Invoke("BulletStartFlying", kShootRelease);
      break;
    }
    case ShotStyle::Bomb:
      if (search != nullptr) search->SetEnabled(false);
      if (animator != nullptr) animator->Play("Throw Right");
      Invoke("BulletStartFlying", kSwingRelease);
      if (kind.RunsAfterThrow) {
        // The walk and the run animation share the 1.4 second delay so that they begin together,
        // well after the release at about 0.57.
        Invoke("StartMoveToPlayer", 1.4f);
        StartRoutine(LerpFunctions::PlayAnimatorWithDelay(animator, 1.4f, "Run"));
      }
      _isShootingPlayer = true;
      break;
    case ShotStyle::ArenaSwing:
      if (search != nullptr) search->SetEnabled(false);
      if (animator != nullptr) animator->Play("Bat Attack");
      Invoke("BulletStartFlying", kSwingRelease);
      // The count is taken down here as the swing begins, and it limits the repeats, not the first
      // swing. Judged by this case alone, a count of 2 gives swings at 0, 3 and 6 seconds, the
      // last of which schedules nothing more.
      if (_bulletCount >= 1) {
        RememberHandPlacement();
        _bulletCount -= 1;
        Invoke("CreateNewBullet", 1.5f);
        Invoke("ShootPlayer", 3.0f);
      }
      _isShootingPlayer = true;
      break;
    case ShotStyle::BarrelSwing:
      // Comes before the count is checked, so this kind loses its search collider even with
      // nothing left to throw, where a CountedSwing would return first and keep it.
      if (search != nullptr) search->SetEnabled(false);
      Debug::Log(GetGameObject().Name() + " shooting, bullet count " +
                 std::to_string(_bulletCount));
      [[fallthrough]];
    case ShotStyle::CountedSwing:
      if (_bulletCount <= 0) return;
      RememberHandPlacement();
      if (search != nullptr) search->SetEnabled(false);
      swing();
      break;
    // Swings whatever the count says; whether another shot follows is up to the kind's
    // AfterRelease.
    case ShotStyle::EndlessSwing:
      if (search != nullptr) search->SetEnabled(false);
      RememberHandPlacement();
      swing();
      break;
    case ShotStyle::GiantThrow: {
      // The half-second turn ends before the release at about 0.71, so the throw leaves with the
      // giant already facing the player.
      const float yaw = YawToPlayer();
      const Vector3 local = GetTransform().LocalEulerAngles();
      StartRoutine(
          LerpFunctions::RotateLocalEuler(&GetTransform(), Vector3{local.x, yaw, local.z}, 0.5f));
      if (animator != nullptr) animator->Play("Bat Attack", 0.0f);
      Invoke("BulletStartFlying", kGiantRelease);
      break;
    }
    case ShotStyle::None:
      break;
  }
}

void Enemy::CreateNewBullet() {
  if (!IsAlive) return;
  GameObject* original = _bulletPrefab.Get();
  if (original == nullptr) return;
  // The copy starts out under the parent recorded by RememberHandPlacement, which is why the
  // recorded local position, angles and scale fit it.
  GameObject& made = GetGameObject().GetWorld().Instantiate(*original, _bulletHandTransform.Get());
  made.SetTag("Ball");
  Transform& t = made.GetTransform();
  t.SetLocalPosition(_bulletHandPosition);
  t.SetLocalEulerAngles(_bulletHandEuler);
  t.SetLocalScale(_bulletHandScale);
  made.SetActive(true);
  _bulletObject = &made;
}

void Enemy::BulletStartFlying() {
  if (!IsAlive) return;
  const EnemyKind& kind = KindOf(State);
  if (GameObject* held = _bulletObject.Get()) {
    held->SetActive(true);
    held->SetTag("Ball");
    // Detached before the flight starts, so that the arm's further motion no longer carries it
    // along.
    held->GetTransform().SetParent(nullptr, true);
    if (Bullet* bullet = held->GetComponent<Bullet>()) {
      bullet->StartFlying(ShotPoint.Get(), kind.ThrowsBaseballs, _bulletFlyDirectly);
    }
    if (kind.RocketGrows) {
      Transform& t = held->GetTransform();
      StartRoutine(LerpFunctions::LocalScale(&t, t.LocalScale() * 2.0f, 0.5f));
    }
  }
  switch (kind.AfterRelease) {
    case Rearm::Never:
      break;
    case Rearm::Always:
      // The new projectile has to come before the next shot: ShootPlayer records the placement of
      // whatever _bulletObject points to, and until then that is the one already thrown.
      Invoke("CreateNewBullet", kind.NewProjectileAfter);
      Invoke("ShootPlayer", kind.NextShotAfter);
      break;
    case Rearm::NextMissile:
      // Moves on to the next entry of _giantBullets. With three of them, the release that brings
      // the number to 3 schedules no pick-up, and the throwing ends.
      _giantBulletNumber += 1;
      if (_giantBulletNumber < static_cast<std::int32_t>(_giantBullets.size()))
        Invoke("PickUpEnemyToThrow", 1.5f);
      break;
    case Rearm::WhileProjectiles:
      // The projectile just thrown is counted off first: a count of 3 goes to 2, 1 and 0, which
      // makes three throws, and the third arranges nothing further.
      _bulletCount -= 1;
      if (_bulletCount > 0) {
        Invoke("CreateNewBullet", kind.NewProjectileAfter);
        Invoke("ShootPlayer", kind.NextShotAfter);
      }
      break;
  }
}

void Enemy::PickUpEnemyToThrow() {
  if (_giantBulletNumber < 0 ||
      _giantBulletNumber >= static_cast<std::int32_t>(_giantBullets.size()))
    return;
  Transform* missile = _giantBullets[static_cast<std::size_t>(_giantBulletNumber)].Get();
  if (missile == nullptr) return;
  const float yaw = YawTowards(GetTransform(), missile->Position());
  const Vector3 local = GetTransform().LocalEulerAngles();
  StartRoutine(
      LerpFunctions::RotateLocalEuler(&GetTransform(), Vector3{local.x, yaw, local.z}, 0.5f));
  if (Animator* animator = _animator.Get()) animator->SetBool("PickUp", true);
  // Called after the half-second turn has finished, so the giant is facing the missile when it
  // takes hold.
  Invoke("GetGiantBullet", 0.6875f);
}

void Enemy::GetGiantBullet() {
  // Checked again because this runs later, by name, and the entry may have gone since the pick-up
  // began.
  if (_giantBulletNumber < 0 ||
      _giantBulletNumber >= static_cast<std::int32_t>(_giantBullets.size()))
    return;
  Transform* missile = _giantBullets[static_cast<std::size_t>(_giantBulletNumber)].Get();
  if (missile == nullptr) return;
  missile->SetParent(_giantHandPoint.Get(), true);
  _bulletObject = &missile->GetGameObject();
  // Drawn to the hand point's origin over half a second, which leaves it settled there before the
  // throw starts at 1.0.
  StartRoutine(LerpFunctions::LocalLinearMovement(missile, Vector3{0, 0, 0}, 0.5f));
  StartRoutine(LerpFunctions::RotateLocalEuler(missile, Vector3{0, 0, 0}, 0.5f));
  if (Animator* animator = _animator.Get()) animator->SetBool("PickUp", false);
  Invoke("ShootPlayer", 1.0f);
}

}  // namespace klonkeroo
