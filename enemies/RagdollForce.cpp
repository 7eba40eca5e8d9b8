#include "enemies/RagdollForce.h"

#include <cmath>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/timing/Time.h"
#include "player/Player.h"

namespace klonkeroo {

namespace {

// One bat push per enemy in this window, however many of its bones the bat meets.
constexpr float kPushWindow = 0.25f;

}  // namespace

void RagdollForce::Start() {
  _rb = GetComponent<Rigidbody>();
}

void RagdollForce::OnCollisionEnter(const Collision& collision) {
  Enemy* enemy = _myEnemy.Get();
  GameObject* striker = collision.OtherObject;
  if (enemy == nullptr || striker == nullptr) return;
  GameController* controller = GameController::Instance.Get();
  const float k = controller != nullptr ? controller->RageKoeff : 1.0f;
  const bool mirrored = controller != nullptr && controller->IsMirroredLevel;
  const float sz = mirrored ? -1.0f : 1.0f;
  if (KindOf(enemy->State).BatLaunchesBody && striker->CompareTag("Bat")) {
    if (Time::GameTime() - enemy->LastHitTime <= kPushWindow) return;
    Player* player = Player::Instance.Get();
    const Vector3 d = player != nullptr ? player->GetBatDirection() : Vector3{};
    Vector3 v;
    if (std::fabs(d.x) > std::fabs(d.y)) {
      const bool right = mirrored ? d.x > 0 : d.x <= 0;
      v = Vector3{(right ? 1.0f : -1.0f) * 450.0f * k, 170.0f * k, 0.0f};
    } else if (d.y > 0) {
      v = Vector3{0.0f, -800.0f * k, sz * 1100.0f * k};
    } else {
      v = Vector3{0.0f, 500.0f * k, sz * 750.0f * k};
    }
    Launch(v, k);
    enemy->LastHitTime = Time::GameTime();
  } else if (striker->CompareTag("Knife")) {
    Launch(Vector3{0.0f, 100.0f * k, sz * 150.0f * k}, k);
  } else if (collision.Other != nullptr && collision.Other->AttachedRigidbody() == nullptr) {
    // Nothing moves what it met: the ground, a wall, the floor of the arena.
    enemy->BodyMetGround(collision.RelativeVelocity.Magnitude());
  }
}

void RagdollForce::Launch(Vector3 velocity, float rage) {
  Rigidbody* body = _rb.Get();
  if (body == nullptr) return;
  // The cap is on the sideways speed; the rage factor goes on the other two once more with it.
  if (std::fabs(velocity.x) > _maxVelocityX) {
    const float side = velocity.x > 0 ? 1.0f : -1.0f;
    velocity = Vector3{side * _maxVelocityX * rage, velocity.y * rage, velocity.z * rage};
  }
  velocity = AsThePlayerSeesIt(velocity);
  if (Enemy* enemy = _myEnemy.Get()) {
    enemy->LaunchBody(*body, velocity);
  } else {
    body->Velocity = velocity;
  }
}

// The launch table is written as the player sees the blow: x to their right, z straight ahead
// of the rig. On a track that turns, world axes would send bodies sideways or back at the camera.
Vector3 RagdollForce::AsThePlayerSeesIt(Vector3 velocity) {
  Player* player = Player::Instance.Get();
  if (player == nullptr) return velocity;
  Vector3 ahead = player->GetTransform().Forward();
  ahead.y = 0.0f;
  if (ahead.SqrMagnitude() < 1e-6f) return velocity;
  ahead = ahead.Normalized();
  const Vector3 right = Vector3::Cross(Vector3::Up(), ahead);
  return right * velocity.x + Vector3::Up() * velocity.y + ahead * velocity.z;
}

void RagdollForce::ReloadScene() {
  SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

}  // namespace klonkeroo
