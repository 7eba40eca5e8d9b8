/*
 * Carries a struck body along an arc to where it was sent, then acts on what waits there: enemies
 * die, glass breaks, barrels go off or objects drop. InititializeFlying reads the player's swipe
 * and picks a direct flight, one by way of a ricochet point, or one of three directions. Either
 * way the same fields for start, end, height and time are filled in, and Update moves the body by
 * them frame after frame, so a component runs one flight at a time. At the end Arrive gives the
 * body back to physics and hands the destinations to Apply. Start must have run before a
 * single-target flight, as it stores the target's position.
 */
#include "enemies/FlyingSettings.h"

#include <cmath>
#include <string>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/MathParabola.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/timing/Time.h"
#include "player/Player.h"
#include "props/Explosive.h"
#include "props/Glass.h"
#include "services/SoundManager.h"

namespace klonkeroo {

namespace {

using Destination = klonkeroo::FlyDestination;

// Targets less than this far to the side of the body want an upward swipe; further ones a
// sideways one.
constexpr float kSidewaysTarget = 10.0f;
constexpr float kEffectLifetime = 3.0f;

}  // namespace

// The position is taken once, so a target that moves later is not followed.
void FlyingSettings::Start() {
  if (Transform* target = _targetPoint.Get()) _targetPointPos = target->Position();
}

// Judges the swipe against where the target lies. With the body at x = 2 and the target at x = 8,
// the distance of 6 is under 10 and an upward swipe is wanted; with the target at x = 15 it is 13,
// and a sideways one is. A swipe that doesn't fit goes by way of a ricochet if the enemy has
// EasySwipe, and otherwise starts no flight. The position passed in is not used.
void FlyingSettings::InititializeFlying(Vector3 /*pos*/) {
  Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  const float h = player->GetHorizontalDirection();
  const float v = player->GetVerticalDirection();
  if (_isMultiTargeted) {
    // A tie counts as sideways. A downward swipe starts no flight in this mode.
    if (std::fabs(v) > std::fabs(h)) {
      if (v > 0) MultiFlyToTarget(true, false);
    } else {
      MultiFlyToTarget(false, h < 0);
    }
    return;
  }
  const bool easySwipe = _enemyController ? _enemyController->EasySwipe : false;
  const float dx = std::fabs(_targetPointPos.x - GetTransform().Position().x);
  if (dx < kSidewaysTarget) {
    Debug::Log("Ожидаем преимущественно вертикальный свайп, " + std::to_string(std::fabs(v)) +
               " > " + std::to_string(std::fabs(h)) + "?");
    if (std::fabs(v) > std::fabs(h)) {
      Debug::Log("Свайп вертикальный, проверяем знак свайпа");
      // MustFlyToDestination makes a downward swipe count as well as an upward one, so the body
      // still flies straight to the target.
      if (v > 0 || MustFlyToDestination) {
        FlyToTarget(false, h);
      } else if (easySwipe) {
        FlyToTarget(true, h);
      }
    } else if (easySwipe) {
      Debug::Log("Свайп не вертикальный, теперь проверяем по Х");
      FlyToTarget(true, h);
    }
  } else {
    Debug::Log("Ожидаем преимущественно горизонтальный свайп");
    if (std::fabs(v) <= std::fabs(h)) {
      Debug::Log("Свайп не вертикальный, теперь проверяем по Х");
      FlyToTarget(false, h);
    } else if (easySwipe) {
      FlyToTarget(true, h);
    }
  }
}

// Sets up a direct flight first, then overwrites the end point, time and height if it is a
// ricochet. deltaX matters just for a ricochet, where its sign picks the side.
void FlyingSettings::FlyToTarget(bool isRico, float deltaX) {
  Rigidbody* body = _flyingRb.Get();
  if (body == nullptr) return;
  // Keeps physics from moving the body while Update places it; Arrive switches this back.
  body->IsKinematic = true;
  _flyStartPos = body->GetTransform().Position();
  _flyTargetPos = _targetPointPos;
  _bodyFlyingTime = _targetFlyTime;
  _currentFlyHeight = _targetFlyHeight;
  _isBodyFlying = true;
  _isRicoFlying = isRico;
  if (isRico) {
    // A deltaX of exactly 0 takes the left point. If the chosen point is missing, the first leg
    // ends at the final target instead.
    Transform* point = deltaX > 0 ? _ricochetRightPoint.Get() : _ricochetLeftPoint.Get();
    if (point != nullptr) _flyTargetPos = point->Position();
    _bodyFlyingTime = _ricochetFlyTime;
    _currentFlyHeight = _ricochetFlyHeight;
  }
  // The flight clock goes on from where the last flight left it.
}

void FlyingSettings::MultiFlyToTarget(bool isTop, bool isRight) {
  Rigidbody* body = _flyingRb.Get();
  if (body == nullptr) return;
  // Cleared so that the end of this flight leads straight to Arrive, with no second leg.
  _isRicoFlying = false;
  body->IsKinematic = true;
  _flyStartPos = body->GetTransform().Position();
  _bodyFlyingTime = _targetFlyTime;
  _currentFlyHeight = _targetFlyHeight;
  _isBodyFlying = true;
  if (isTop) {
    if (_targetPointForward) _flyTargetPos = _targetPointForward->Position();
    // The flag tells Arrive which of the three destinations to apply.
    _isFlyDestinationForward = true;
  } else if (isRight) {
    // A swipe to the left (negative h) comes in as isRight and sends the body to the left point.
    Debug::Log("Отправляем влево");
    if (_targetPointLeft) _flyTargetPos = _targetPointLeft->Position();
    _isFlyDestinationLeft = true;
  } else {
    Debug::Log("Отправляем вправо");
    if (_targetPointRight) _flyTargetPos = _targetPointRight->Position();
    _isFlyDestinationRight = true;
  }
}

void FlyingSettings::Update() {
  if (!_isBodyFlying) return;
  Rigidbody* body = _flyingRb.Get();
  if (body == nullptr) {
    _isBodyFlying = false;
    return;
  }
  _bodyFlyTimer += Time::DeltaTime();
  // The share of the flight done: 0.5 seconds into a 2 second flight gives 0.25. A flight time of
  // 0 gives 1 instead of a division by zero, and the body arrives in this same frame.
  const float t = _bodyFlyingTime > 0 ? _bodyFlyTimer / _bodyFlyingTime : 1.0f;
  body->GetTransform().SetPosition(
      MathParabola::Parabola(_flyStartPos, _flyTargetPos, _currentFlyHeight, t));
  if (_bodyFlyTimer < _bodyFlyingTime) return;
  // With MustFlyToDestination set, a ricochet flight has no second leg and arrives at the end of
  // its first.
  if (_isRicoFlying && !MustFlyToDestination) {
    StartSecondLeg();
  } else {
    Arrive();
  }
}

// Sends the body on from where the first leg left it to the real target, with the ordinary time
// and height. The clock goes back to 0 so that this leg gets its full time, and the ricochet flag
// is cleared so that its end leads to Arrive.
void FlyingSettings::StartSecondLeg() {
  _isRicoFlying = false;
  _bodyFlyTimer = 0.0f;
  _flyTargetPos = _targetPointPos;
  _flyStartPos = _flyingRb->GetTransform().Position();
  _bodyFlyingTime = _targetFlyTime;
  _currentFlyHeight = _targetFlyHeight;
  if (_ricochetParticle) {
    if (GameObject* effect = Pool::Spawn(_ricochetParticle, GetTransform().Position(),
                                         Quaternion::Identity(), kEffectLifetime)) {
      if (ParticleSystem* particles = effect->GetComponent<ParticleSystem>()) particles->Play();
    }
  }
}

void FlyingSettings::Arrive() {
  // Cleared before the effects run, so Update leaves the body alone from here on.
  _isBodyFlying = false;
  _flyingRb->IsKinematic = false;
  // The flight placed the body frame by frame; it lands at its target rather than carrying the
  // arc's speed on past it.
  if (Enemy* enemy = _enemyController.Get()) enemy->SettleBody();
  _flyingRb->Velocity = Vector3{};
  _flyingRb->AngularVelocity = Vector3{};
  Player* player = Player::Instance.Get();
  const auto slowMotion = [&] {
    if (player != nullptr) player->TryToEnableSlowMotion();
  };
  if (_isMultiTargeted) {
    const std::pair<bool, Destination> directions[] = {
        {_isFlyDestinationForward, FlyDestinationForward},
        {_isFlyDestinationLeft, FlyDestinationLeft},
        {_isFlyDestinationRight, FlyDestinationRight}};
    for (const auto& [set, destination] : directions) {
      if (!set) continue;
      Apply(destination, true);
      // Any other value asks for slow motion, so EnemiesGlassFall does too, although a plain Fall
      // does not.
      if (destination != Destination::Fall && destination != Destination::None) slowMotion();
    }
    return;
  }
  // Up to three destinations are applied in turn, and slow motion is asked for once for each that
  // kills, explodes or breaks.
  for (const Destination destination : {FlyDestination, FlyDestination2, FlyDestination3}) {
    Apply(destination, false);
    if (destination == Destination::Enemies || destination == Destination::Bomb ||
        destination == Destination::Destroy) {
      slowMotion();
    }
  }
}

// Turns one destination into up to four actions. In a multi-target flight EnemiesGlassBomb sets
// enemies, glass and bomb but not drop; in a single-target flight it sets none of them. The plain
// value for glass is Destroy.
void FlyingSettings::Apply(Destination destination, bool multiTarget) {
  const auto& kill = multiTarget ? _whomIllKillMultiTarget : _whomIllKill;
  const auto& fall = multiTarget ? _whomIllFallMultiTarget : _whomIllFall;
  const bool enemies = destination == Destination::Enemies ||
                       (multiTarget && (destination == Destination::EnemiesGlass ||
                                        destination == Destination::EnemiesBomb ||
                                        destination == Destination::EnemiesGlassBomb ||
                                        destination == Destination::EnemiesGlassFall));
  const auto& detonate = multiTarget ? _whomIllDetonateMultiTarget : _whomIllDetonate;
  const auto& breake = multiTarget ? _whomIllBreakeMultiTarget : _whomIllBreake;
  const bool glass = destination == Destination::Destroy ||
                     (multiTarget && (destination == Destination::EnemiesGlass ||
                                      destination == Destination::GlassBomb ||
                                      destination == Destination::EnemiesGlassBomb ||
                                      destination == Destination::EnemiesGlassFall));
  const bool bomb = destination == Destination::Bomb ||
                    (multiTarget && (destination == Destination::EnemiesBomb ||
                                     destination == Destination::GlassBomb ||
                                     destination == Destination::EnemiesGlassBomb));
  const bool drop = destination == Destination::Fall ||
                    (multiTarget && destination == Destination::EnemiesGlassFall);
  // Parts apply in the order of the plain values: enemies, glass, barrels, falling objects.
  if (enemies) KillAll(kill, !multiTarget);
  if (glass) BreakAll(breake);
  if (bomb) DetonateAll(detonate);
  if (drop) DropAll(fall);
}

// Entries that are gone or have no Glass are skipped; the other list helpers pass over unusable
// entries in the same way.
void FlyingSettings::BreakAll(const std::vector<Ref<GameObject>>& panes) {
  const Vector3 from = GetTransform().Position();
  for (const Ref<GameObject>& ref : panes) {
    GameObject* object = ref.Get();
    if (Glass* glass = object != nullptr ? object->GetComponent<Glass>() : nullptr)
      glass->DestroySignal(from);
  }
}

void FlyingSettings::DetonateAll(const std::vector<Ref<GameObject>>& barrels) {
  for (const Ref<GameObject>& ref : barrels) {
    GameObject* object = ref.Get();
    if (Explosive* barrel = object != nullptr ? object->GetComponent<Explosive>() : nullptr)
      barrel->Boom(true);
  }
}

// Death and the push both get the landed body's position, so the victims react to where it came
// down.
void FlyingSettings::KillAll(const std::vector<Ref<GameObject>>& victims, bool cheer) {
  const Vector3 from = _flyingRb->GetTransform().Position();
  for (const Ref<GameObject>& victim : victims) {
    GameObject* object = victim.Get();
    Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
    if (enemy == nullptr) continue;
    enemy->Death(from);
    enemy->AddIncomeForce(from);
  }
  GameController* controller = GameController::Instance.Get();
  // The cheer does not depend on the list: a single-target arrival at Enemies plays it even if
  // nobody was hit.
  if (cheer && controller != nullptr && controller->Sound) {
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayCheers();
  }
}

void FlyingSettings::DropAll(const std::vector<Ref<GameObject>>& objects) {
  for (const Ref<GameObject>& ref : objects) {
    GameObject* object = ref.Get();
    Rigidbody* body = object != nullptr ? object->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) continue;
    // Both settings are needed for a fall: a kinematic body ignores gravity, and one without
    // gravity would just hang there.
    body->IsKinematic = false;
    body->UseGravity = true;
  }
}

}  // namespace klonkeroo
