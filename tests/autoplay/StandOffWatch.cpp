/*
 * Watches each listed enemy's walking flag and, when it drops while enemy and player both live,
 * folds the enemy's distance and bearing into running totals. The flags are read by field name
 * through the engine's type information. Losing the controller, player or camera clears the
 * remembered flags but keeps the totals, which registration exposes as state.
 */
#include "tests/autoplay/StandOffWatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeindex>
#include <variant>

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/scenes/TypeRegistry.h"
#include "player/Player.h"

namespace klonkeroo::test {

namespace {

// A missing field or one that is not a bool reads as not walking, so renaming _isGoToPlayer would
// leave Stands at 0 without any error.
bool Walking(const Enemy& enemy) {
  const FieldInfo* info = enemy.Type()->FindField("_isGoToPlayer");
  if (info == nullptr) return false;
  const FieldValue value = info->Get(enemy, 0);
  const bool* flag = std::get_if<bool>(&value);
  return flag != nullptr && *flag;
}

bool PlayerAlive(const Player& player) {
  const FieldInfo* info = player.Type()->FindField("_isAlive");
  if (info == nullptr) return false;
  const FieldValue value = info->Get(player, 0);
  const bool* flag = std::get_if<bool>(&value);
  return flag != nullptr && *flag;
}

}  // namespace

void StandOffWatch::Update() {
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  const Camera* camera = MainCamera();
  if (controller == nullptr || player == nullptr || camera == nullptr) {
    _walking.clear();
    return;
  }
  for (std::int32_t i = 0;; ++i) {
    const Enemy* enemy = controller->EnemyAt(i);
    if (enemy == nullptr) break;
    const bool walking = Walking(*enemy);
    // The map gives false for an enemy not seen before, so one that first appears standing is not
    // counted as a stop.
    const bool was = _walking[enemy];
    _walking[enemy] = walking;
    if (!was || walking || !enemy->IsAlive || !PlayerAlive(*player)) continue;
    Vector3 apart = enemy->GetTransform().Position() - player->GetTransform().Position();
    apart.y = 0.0f;
    Vector3 forward = camera->GetTransform().Forward();
    forward.y = 0.0f;
    const float distance = apart.Magnitude();
    // The bearing is taken at the player, against the camera's forward: an enemy at (3, 0, 3) from
    // the player with forward (0, 0, 1) has cosine 0.707 and bearing 45. Rounding can push the
    // cosine past 1, where acos gives NaN, hence the clamp.
    const float cosine = Vector3::Dot(apart.Normalized(), forward.Normalized());
    const float bearing =
        std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // The first stand replaces the initial 0, which min would otherwise keep for good. The two
    // maxima can start from 0 because neither value is negative.
    Nearest = Stands == 0 ? distance : std::min(Nearest, distance);
    Farthest = std::max(Farthest, distance);
    WidestBearing = std::max(WidestBearing, bearing);
    ++Stands;
  }
}

void RegisterStandOffWatch() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(StandOffWatch))) != nullptr) return;
  registry.Register<StandOffWatch>("StandOffWatch")
      .State("Stands", &StandOffWatch::Stands)
      .State("Nearest", &StandOffWatch::Nearest)
      .State("Farthest", &StandOffWatch::Farthest)
      .State("WidestBearing", &StandOffWatch::WidestBearing);
}

}  // namespace klonkeroo::test
