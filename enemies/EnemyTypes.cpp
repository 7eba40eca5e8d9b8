#include "enemies/EnemyTypes.h"

#include <typeindex>

#include "enemies/Enemy.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterEnemyTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(Enemy))) != nullptr) return;
  registry.RegisterEnum<EnemyState>(
      "EnemyState",
      {{"Default", EnemyState::Default}, {"Target", EnemyState::Target}, {"Rocket", EnemyState::Rocket},
       {"Baseball", EnemyState::Baseball}, {"OneBombThrower", EnemyState::OneBombThrower},
       {"TwoBombThrower", EnemyState::TwoBombThrower}, {"Shield", EnemyState::Shield}, {"Bat", EnemyState::Bat},
       {"Mannequin", EnemyState::Mannequin}, {"ShieldArena", EnemyState::ShieldArena}, {"Ninja", EnemyState::Ninja},
       {"ShieldBarrel", EnemyState::ShieldBarrel}, {"TestEnemy", EnemyState::TestEnemy},
       {"WoodBarrel", EnemyState::WoodBarrel}, {"RocketWithShield", EnemyState::RocketWithShield},
       {"GiantBossThrowingEnemies", EnemyState::GiantBossThrowingEnemies}});
  registry.Register<Enemy>("Enemy")
      .Field("State", &Enemy::State)
      .Field("SlowDownKoef", &Enemy::SlowDownKoef)
      .Field("ShotPoint", &Enemy::ShotPoint)
      .State("IsAlive", &Enemy::IsAlive);
}

}  // namespace klonkeroo
