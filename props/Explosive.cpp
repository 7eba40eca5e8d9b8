/*
 * Turns a blow into a blast on the spot or a flight, and a blast into harm to the objects the
 * level listed. OnTriggerEnter sorts blows by BehaviourType; OnStruck compares the swipe with the
 * barrel's place and starts a flight, whose end calls Boom. Boom works once, guarded by _isAlive,
 * and goes on to one of the Harm methods only when success is true. A multi-target barrel picks
 * its lists by _flyDirection, which OnStruck sets before the flight.
 */
#include "props/Explosive.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/Player.h"
#include "props/DestroyableChest.h"
#include "props/Glass.h"
#include "props/PropActions.h"
#include "services/SoundManager.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

// A barrel this close to the line x = 0 wants an upward swipe; one further out a sideways one.
constexpr float kSidewaysBarrel = 8.0f;
// Only OnlyFly barrels use this: they stay for 0.15 where they land before they go.
constexpr float kVanishAfterLanding = 0.15f;
constexpr float kPieceLifetime = 2.0f;

}  // namespace

void Explosive::Start() {
  // Read once: a single-target flight ends where the point stood at the start, even if it moves
  // later.
  if (Transform* target = _targetFlyPoint.Get()) _targetFlyPointPosition = target->Position();
  if (GameObject* sphere = _slowDownSphere.Get())
    sphere->SetActive(BehaviourType != ExplosiveType::CatchAndBoom);
  // Fixed here for Spin, which then turns this part instead of the whole barrel.
  _hasWhatToRotate = static_cast<bool>(_whatToRotate);
}

void Explosive::OnTriggerEnter(Collider& other) {
  if (!_isAlive) return;
  const GameObject& object = other.GetGameObject();
  switch (BehaviourType) {
    case ExplosiveType::InstantBoom:
      if (!props::TaggedBatOrKnife(object)) return;
      if (GameObject* guide = _guide.Get()) guide->SetActive(false);
      if (Collider* solid = _barrelCollider.Get()) solid->SetEnabled(false);
      Boom(true);
      return;
    case ExplosiveType::FlyAndBoom:
    case ExplosiveType::OnlyFly: {
      GameController* controller = GameController::Instance.Get();
      // Outside arena mode a Death collider does not launch the barrel.
      const bool arenaDeath =
          object.CompareTag("Death") && controller != nullptr && controller->ArenaMode;
      if (props::TaggedBatOrKnife(object) || arenaDeath) OnStruck();
      return;
    }
    case ExplosiveType::CatchAndBoom:
    case ExplosiveType::None:
      return;
  }
}

void Explosive::OnStruck() {
  if (SoundManager* sounds = props::Sounds()) sounds->PlayHitBox();
  if (Collider* solid = _barrelCollider.Get()) solid->SetEnabled(false);
  // Before the first flight this is the barrel's distance from the plane x = 0, which is what
  // the levels are laid out around.
  const float dx = _targetFlyingPos.x - GetTransform().Position().x;
  Debug::Log("delta x " + std::to_string(dx));
  Player* player = Player::Instance.Get();
  // Without a player both values are 0, which counts as a horizontal swipe to the right.
  const float h = player != nullptr ? player->GetHorizontalDirection() : 0.0f;
  const float v = player != nullptr ? player->GetVerticalDirection() : 0.0f;
  if (GameObject* guide = _guide.Get()) guide->SetActive(false);
  // Strictly greater, so a tie is horizontal: h = 0.5 and v = -0.5 give false.
  const bool vertical = std::fabs(v) > std::fabs(h);
  if (_isMultiTargeted) {
    Debug::Log("Распределяем по мульти таргету");
    if (vertical) {
      Debug::Log("Вертикальный полёт");
      _flyDirection = DirectionType::Forward;
    } else {
      Debug::Log("Горизонтальный полёт");
      _flyDirection = h < 0 ? DirectionType::Left : DirectionType::Right;
    }
    FlyAwayMultiTarget();
    return;
  }
  bool ricochet = false;
  // For a barrel at x = 3, dx is -3 before the first flight, so an upward swipe is wanted; h =
  // -0.9 with v = 0.2 is not vertical, and the barrel goes by way of the left ricochet point. At x
  // = 10 the same swipe sends it straight to its target.
  if (std::fabs(dx) < kSidewaysBarrel) {
    Debug::Log("Ожидаем преимущественно вертикальный свайп, " + std::to_string(std::fabs(v)) +
               " > " + std::to_string(std::fabs(h)) + "?");
    ricochet = !vertical;
  } else {
    Debug::Log("Ожидаем преимущественно горизонтальный свайп");
    ricochet = vertical;
  }
  Debug::Log(vertical ? "Свайп вертикальный, теперь проверяем по Х"
                      : "Свайп не вертикальный, теперь проверяем по Х");
  FlyAway(ricochet, h);
}

void Explosive::OnTap() {
  props::AimThrowAt(GetTransform(), "Посылаем мяч в бочку или аналог");
}

void Explosive::Boom(bool success) {
  if (!_isAlive) return;
  if (GameObject* sphere = _slowDownSphere.Get()) sphere->SetActive(false);
  // Cleared before anything else is set off: barrels that list each other call back into Boom, and
  // this flag ends the loop.
  _isAlive = false;
  _isFlying = false;
  // Set off from elsewhere (a chain, a flown body) the barrel would otherwise keep its hint over
  // its own wreck.
  if (GameObject* guide = _guide.Get()) guide->SetActive(false);
  props::EndSlowDown();
  if (Collider* solid = _barrelCollider.Get()) solid->SetEnabled(false);
  // No pieces, particles or explosion sound on this branch; the model stays whole until the object
  // itself is switched off.
  if (BehaviourType == ExplosiveType::OnlyFly) {
    StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kVanishAfterLanding));
  } else {
    if (GameObject* whole = _wholeModel.Get()) whole->SetActive(false);
    if (GameObject* cells = _cellsContainer.Get()) cells->SetActive(true);
    if (SoundManager* sounds = props::Sounds()) sounds->PlayBarrelExplode();
    props::Burst(*this, _cellsRb, kPieceLifetime);
    if (ParticleSystem* fx = _boomFx.Get()) {
      // Detached from the barrel, so the effect no longer depends on its old parent being active.
      fx->GetTransform().SetParent(nullptr, true);
      fx->GetGameObject().SetActive(true);
      fx->Play();
    }
  }
  for (const Ref<DestroyableChest>& chest : _whatChestToOpened) {
    if (DestroyableChest* c = chest.Get()) c->OpenChest();
  }
  for (const Ref<GameObject>& object : _disableList) {
    if (GameObject* o = object.Get()) o->SetActive(false);
  }
  // Chests and the disable list above are handled for both values; listed enemies, glass and
  // barrels only for true.
  if (!success) return;
  const Vector3 at = GetTransform().Position();
  if (_isMultiTargeted) {
    HarmMultiTarget(at);
  } else {
    HarmSingleTarget(at);
  }
}

void Explosive::HarmSingleTarget(Vector3 at) {
  bool killed = false;
  for (const Ref<Enemy>& ref : _killingList) {
    Enemy* enemy = ref.Get();
    if (enemy == nullptr) continue;
    enemy->Death(at);
    enemy->AddIncomeForce(at);
    killed = true;
  }
  // A barrel that only lands on its victims makes no sound of an explosion at all.
  if (killed && BehaviourType != ExplosiveType::OnlyFly) {
    if (SoundManager* sounds = props::Sounds()) sounds->PlayBarrelExplode();
  }
  for (const Ref<Glass>& glass : _glassList) {
    if (Glass* pane = glass.Get()) pane->DestroySignal(at);
  }
  // Barrels set off from here only show their own explosion: a chain of barrels that list one
  // another ends with the first round.
  for (const Ref<Explosive>& barrel : _explosiveList) {
    if (Explosive* other = barrel.Get()) other->Boom(false);
  }
}

// Picks four lists by the direction of the swipe and works through them in a fixed order: enemies,
// barrels, glass, falling bodies. A barrel set off without being struck still has the default
// Forward and so uses the forward lists.
void Explosive::HarmMultiTarget(Vector3 at) {
  const bool forward = _flyDirection == DirectionType::Forward;
  const bool left = _flyDirection == DirectionType::Left;
  const auto& kill = forward ? _whomIllKillMultiTargetForward
                     : left  ? _whomIllKillMultiTargetLeft
                             : _whomIllKillMultiTargetRight;
  const auto& detonate = forward ? _whomIllDetonateMultiTargetForward
                         : left  ? _whomIllDetonateMultiTargetLeft
                                 : _whomIllDetonateMultiTargetRight;
  const auto& breake = forward ? _whomIllBreakeMultiTargetForward
                       : left  ? _whomIllBreakeMultiTargetLeft
                               : _whomIllBreakeMultiTargetRight;
  const auto& fall = forward ? _whomIllFallMultiTargetForward
                     : left  ? _whomIllFallMultiTargetLeft
                             : _whomIllFallMultiTargetRight;
  for (const Ref<Enemy>& ref : kill) {
    Enemy* enemy = ref.Get();
    if (enemy == nullptr) continue;
    enemy->CheckDeathCollider(at, true, forward);
    enemy->AddIncomeForce(at);
  }
  for (const Ref<GameObject>& object : detonate) {
    Explosive* barrel = object ? object->GetComponent<Explosive>() : nullptr;
    // Passes true, unlike the single-target chain, so harm spreads from barrel to barrel; the
    // _isAlive check in Boom stops a circle.
    if (barrel != nullptr) barrel->Boom(true);
  }
  for (const Ref<GameObject>& object : breake) {
    Glass* pane = object ? object->GetComponent<Glass>() : nullptr;
    if (pane != nullptr) pane->DestroySignal(at);
  }
  for (const Ref<GameObject>& object : fall) {
    Rigidbody* body = object ? object->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) continue;
    // A kinematic body ignores gravity and forces, so both switches are set to make it drop.
    body->IsKinematic = false;
    body->UseGravity = true;
  }
}

}  // namespace klonkeroo
