/*
 * Each frame compares the enemies, the moving player and the player's life with what earlier
 * frames left in the component's fields, and records an event when one of them changes in a
 * watched way. Update first makes sure the controller, player and camera exist and drops stale
 * memory when the controller changes. It then runs the three watches, which look those objects up
 * again without null checks and so rely on Update's guard. Events are recorded through
 * Application, under the active scene's name.
 */
#include "tests/autoplay/ReachWatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/engine/Application.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/ObjectTemplates.h"
#include "platform/objects/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "player/Player.h"

namespace klonkeroo::test {

namespace {

// The rig counts as standing below this ground speed (m/s), and as riding again above the
// second (so a ride that creeps on is one stop, not many).
constexpr float kStood = 0.05f;
constexpr float kRidingAgain = 0.5f;
// How long after a defeat the camera is watched, real seconds, and how near an enemy's head
// must come to the camera to count (the others are far down the road).
constexpr float kDefeatWatch = 2.0f;
constexpr float kNearHeads = 6.0f;

// Height is dropped before measuring, so points 3 m apart in x, 4 m in z and any amount in y are 5
// m apart.
float GroundDistance(Vector3 from, Vector3 to) {
  Vector3 apart = to - from;
  apart.y = 0.0f;
  return apart.Magnitude();
}

std::int64_t StateOf(const Enemy& enemy) {
  return static_cast<std::int64_t>(enemy.State);
}

}  // namespace

void ReachWatch::Update() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  // Clearing _scene is what resets the rest: the next frame with all three objects differs from
  // null and goes through the full reset below.
  if (controller == nullptr || player == nullptr || MainCamera() == nullptr) {
    _alive.clear();
    _hasLastRig = false;
    _scene = nullptr;
    return;
  }
  // A new controller means a new level, so a defeat watch still running is dropped (-1 means none)
  // and the first ride speed waits for a second frame.
  if (_scene != controller) {
    _scene = controller;
    _alive.clear();
    _hasLastRig = false;
    _riding = false;
    _playerWasAlive = true;
    _sinceDefeat = -1.0f;
  }
  // Repeated every frame, so a bat collider switched on since the last Update is turned off again.
  if (BluntBat) {
    for (Collider* collider : player->GetGameObject().GetComponentsInChildren<Collider>(true)) {
      if (collider->CompareTag("Bat")) collider->SetEnabled(false);
    }
  }
  WatchDeaths();
  WatchRide();
  WatchDefeat();
}

// Finds deaths by comparing each listed enemy with its entry in _alive. The list ends at the first
// null from EnemyAt.
void ReachWatch::WatchDeaths() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  const Vector3 eye = MainCamera()->GetTransform().Position();
  for (std::int32_t i = 0;; ++i) {
    const Enemy* enemy = controller->EnemyAt(i);
    if (enemy == nullptr) break;
    const auto known = _alive.find(enemy);
    // An enemy seen for the first time is its own past, so one already dead by then is not
    // reported as felled.
    const bool was = known == _alive.end() ? enemy->IsAlive : known->second;
    // Stored before the checks below, so a death while the player is down is passed over for good
    // and not reported later.
    _alive[enemy] = enemy->IsAlive;
    if (!was || enemy->IsAlive || !player->IsAlive()) continue;
    Application::RecordEvent(
        "felled",
        {{"scene", SceneManager::GetActiveSceneName()},
         {"state", StateOf(*enemy)},
         {"distance", static_cast<double>(GroundDistance(eye, enemy->GetTransform().Position()))}});
  }
}

// Takes the speed from how far the player moved across the ground since the last frame. With dt
// 0.02, a step of 0.02 m is 1 m/s and counts as riding, while 0.0005 m is 0.025 m/s and counts as
// standing.
void ReachWatch::WatchRide() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  const Vector3 rig = player->GetTransform().Position();
  const float dt = Time::DeltaTime();
  const bool playing = controller->IsGame() && player->IsAlive();
  // A frame with no game time would divide by zero, and movement outside play is no ride.
  if (_hasLastRig && dt > 0.0f && playing) {
    const float speed = GroundDistance(_lastRig, rig) / dt;
    if (speed > kRidingAgain) _riding = true;
    // Speeds of 1.0, 0.04, 0.3 and 0.04 give one stop: 0.3 is too slow to set _riding again.
    if (_riding && speed < kStood) {
      _riding = false;
      const Enemy* nearest = nullptr;
      float distance = std::numeric_limits<float>::max();
      for (std::int32_t i = 0;; ++i) {
        const Enemy* enemy = controller->EnemyAt(i);
        if (enemy == nullptr) break;
        if (!enemy->IsAlive || !enemy->GetGameObject().ActiveInHierarchy()) continue;
        const float d = GroundDistance(rig, enemy->GetTransform().Position());
        if (d < distance) {
          distance = d;
          nearest = enemy;
        }
      }
      if (nearest != nullptr) {
        Application::RecordEvent("rideStop", {{"scene", SceneManager::GetActiveSceneName()},
                                              {"state", StateOf(*nearest)},
                                              {"distance", static_cast<double>(distance)}});
      }
    }
  }
  // Kept up to date even in frames that were not judged, so the next speed never spans a pause in
  // play.
  _lastRig = rig;
  _hasLastRig = true;
}

// The change from alive to dead starts a clock in _sinceDefeat; until it runs out, each frame
// lowers _nearestAfterDefeat to the closest head seen.
void ReachWatch::WatchDefeat() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  const bool alive = player->IsAlive();
  if (_playerWasAlive && !alive) {
    _sinceDefeat = 0.0f;
    _nearestAfterDefeat = std::numeric_limits<float>::max();
  }
  _playerWasAlive = alive;
  if (_sinceDefeat < 0.0f) return;
  const Vector3 eye = MainCamera()->GetTransform().Position();
  float nearest = std::numeric_limits<float>::max();
  for (std::int32_t i = 0;; ++i) {
    const Enemy* enemy = controller->EnemyAt(i);
    if (enemy == nullptr) break;
    const Transform* head = enemy->ShotPoint.Get();
    if (head == nullptr || !enemy->GetGameObject().ActiveInHierarchy()) continue;
    nearest = std::min(nearest, (head->Position() - eye).Magnitude());
  }
  _nearestAfterDefeat = std::min(_nearestAfterDefeat, nearest);
  // Unscaled time keeps the watch at real seconds even if the game slows or stops its own clock.
  // Steps of 0.5 s end it on the fourth frame, the defeat's own frame included.
  _sinceDefeat += Time::UnscaledDeltaTime();
  if (_sinceDefeat < kDefeatWatch) return;
  _sinceDefeat = -1.0f;
  // With no head seen, the distance is still the largest float, so this also ends the watch
  // without an event.
  if (_nearestAfterDefeat > kNearHeads) return;
  Application::RecordEvent("defeatClearance",
                           {{"scene", SceneManager::GetActiveSceneName()},
                            {"nearest", static_cast<double>(_nearestAfterDefeat)},
                            {"last", static_cast<double>(nearest)}});
}

// Both types are registered together, so finding the first is enough to know that the second is
// there too.
void RegisterReachWatch() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(ReachWatch))) != nullptr) return;
  registry.Register<ReachWatch>("ReachWatch").Field("BluntBat", &ReachWatch::BluntBat);
  registry.Register<BluntReachWatch>("BluntReachWatch");
}

}  // namespace klonkeroo::test
