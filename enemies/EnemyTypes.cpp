/*
 * Describes the enemy side of the game to the type registry: the enums, then the enemy, its
 * projectiles, the flight of a struck body, and the skin and ragdoll components. Each component is
 * listed by hand as text names paired with member pointers, for values as well as for methods that
 * can be called by name. RegisterEnemyTypes is the one entry point; it fixes the order and does
 * the work once, while the functions of EnemyRegistration each cover one group. A check attached
 * to the enemy looks at its scene data and turns down a shooter that could not make its next
 * projectile.
 */
#include "enemies/EnemyTypes.h"

#include <string>
#include <typeindex>
#include <variant>

#include "enemies/Bullet.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "enemies/EnemyHealthbarUI.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyingSettings.h"
#include "enemies/HealthbarTypes.h"
#include "enemies/RagdollForce.h"
#include "enemies/SkinSetting.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialField.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scenes/SceneData.h"
#include "platform/scenes/TypeRegistry.h"
#include "props/Glass.h"

namespace klonkeroo {

namespace {

// A shooter that makes new projectiles needs a template to make them from, and one that holds a
// projectile (a Bullet) but would re-arm without a template is refused, not left to fail in play.
std::string CheckShooter(const SceneData& data) {
  // The enum is held in the scene data as its 32-bit number, so it is read as one and cast.
  // std::get throws if the value is held as another type, which makes the registered types of
  // State and _bulletCount something this check depends on.
  const auto state = static_cast<EnemyState>(std::get<std::int32_t>(data.Value("State")));
  const std::int32_t count = std::get<std::int32_t>(data.Value("_bulletCount"));
  // Whether a shooter re-arms depends on its kind and its count together, so neither is enough
  // alone to demand a template.
  const bool rearms = Rearms(KindOf(state), count);
  // All three conditions must hold for a refusal. A shooter without a held projectile passes even
  // if it re-arms, and so does one that has both the projectile and the template. CreateNewBullet
  // returns quietly when the template is missing, so without this check the enemy would just stop
  // getting new projectiles.
  if (rearms && data.Refers("_bulletObject") && !data.Refers("_bulletPrefab")) {
    // The text opens with the name of the field to fill in and gives the count, so whoever edits
    // the scene can see which setting caused the refusal.
    return "_bulletPrefab: this shooter re-arms (_bulletCount " + std::to_string(count) +
           ") and needs a template to make its next projectiles from";
  }
  // An empty string means that the data is accepted.
  return {};
}

}  // namespace

// The enemy classes let this read their fields for the registry.
struct EnemyRegistration {
  static void Enums(TypeRegistry& registry);
  static void Projectile(TypeRegistry& registry);
  // Inside this struct the function's name hides the class Enemy, so code in its members that
  // needs the class has to bring it back or qualify it.
  static void Enemy(TypeRegistry& registry);
  static void Flight(TypeRegistry& registry);
  static void Skins(TypeRegistry& registry);
};

// Ties each enumerator to its text name. The lists are written out by hand, so an enumerator added
// to one of these enums stays unknown to the registry until it is added here as well.
void EnemyRegistration::Enums(TypeRegistry& registry) {
  registry.RegisterEnum<EnemyState>(
      "EnemyState", {{"Default", EnemyState::Default},
                     {"Target", EnemyState::Target},
                     {"Rocket", EnemyState::Rocket},
                     {"Baseball", EnemyState::Baseball},
                     {"OneBombThrower", EnemyState::OneBombThrower},
                     {"TwoBombThrower", EnemyState::TwoBombThrower},
                     {"Shield", EnemyState::Shield},
                     {"Bat", EnemyState::Bat},
                     {"Mannequin", EnemyState::Mannequin},
                     {"ShieldArena", EnemyState::ShieldArena},
                     {"Ninja", EnemyState::Ninja},
                     {"ShieldBarrel", EnemyState::ShieldBarrel},
                     {"TestEnemy", EnemyState::TestEnemy},
                     {"WoodBarrel", EnemyState::WoodBarrel},
                     {"RocketWithShield", EnemyState::RocketWithShield},
                     {"GiantBossThrowingEnemies", EnemyState::GiantBossThrowingEnemies}});
  // The combined names are registered along with the plain ones, and nothing here ties them to one
  // kind of flight. They take effect in a multi-target flight; put into FlyDestination,
  // FlyDestination2 or FlyDestination3, a value such as EnemiesGlass matches none of the tests in
  // FlyingSettings::Apply and does nothing.
  registry.RegisterEnum<FlyDestination>("FlyDestination",
                                        {{"Enemies", FlyDestination::Enemies},
                                         {"Bomb", FlyDestination::Bomb},
                                         {"Destroy", FlyDestination::Destroy},
                                         {"Fall", FlyDestination::Fall},
                                         {"None", FlyDestination::None},
                                         {"EnemiesGlass", FlyDestination::EnemiesGlass},
                                         {"EnemiesBomb", FlyDestination::EnemiesBomb},
                                         {"GlassBomb", FlyDestination::GlassBomb},
                                         {"EnemiesGlassBomb", FlyDestination::EnemiesGlassBomb},
                                         {"EnemiesGlassFall", FlyDestination::EnemiesGlassFall}});
  registry.RegisterEnum<SkinTypes>("SkinTypes",
                                   {{"Default", SkinTypes::Default}, {"Huggy", SkinTypes::Huggy}});
  registry.RegisterEnum<Behaviour>("Behaviour",
                                   {{"BackToEnemyAndBlow", Behaviour::BackToEnemyAndBlow},
                                    {"BackToEnemy", Behaviour::BackToEnemy},
                                    {"BreakGlass", Behaviour::BreakGlass},
                                    {"BackToEnemyAndDodge", Behaviour::BackToEnemyAndDodge},
                                    {"SmashOnBat", Behaviour::SmashOnBat}});
}

// Lists what a projectile is set up with and what it tracks in flight. The names are plain
// strings, separate from the member pointers beside them, so renaming a member leaves its text
// name as it was, and data written under that name still matches.
void EnemyRegistration::Projectile(TypeRegistry& registry) {
  // The two direct-flight flags are Field entries, while the flags for flying to the player and to
  // the enemy are State. Keep that split when adding a member: a setting goes in as Field, a value
  // that the running code works out goes in as State.
  registry.Register<Bullet>("Bullet")
      .Field("State", &Bullet::State)
      .Field("_moveSpeed", &Bullet::_moveSpeed)
      .Field("_batHitFx", &Bullet::_batHitFx)
      .Field("_hitFx", &Bullet::_hitFx)
      .Field("_trail", &Bullet::_trail)
      .Field("_trailAfterPlayerHit", &Bullet::_trailAfterPlayerHit)
      .Field("_rotateAnimator", &Bullet::_rotateAnimator)
      .Field("_whatToRotate", &Bullet::_whatToRotate)
      .Field("_killingList", &Bullet::_killingList)
      .Field("_glassList", &Bullet::_glassList)
      .Field("_whatINeedToBreak", &Bullet::_whatINeedToBreak)
      .Field("_wholeModel", &Bullet::_wholeModel)
      .Field("_cellsContainer", &Bullet::_cellsContainer)
      .Field("_cellsRb", &Bullet::_cellsRb)
      .State("_myEnemy", &Bullet::_myEnemy)
      .State("_targetEnemy", &Bullet::_targetEnemy)
      .State("_isFlyingToPlayer", &Bullet::_isFlyingToPlayer)
      .Field("_isFlyingDirectly", &Bullet::_isFlyingDirectly)
      .Field("_isFlyingDirectlyToEnemy", &Bullet::_isFlyingDirectlyToEnemy)
      .State("_isFlyingToEnemy", &Bullet::_isFlyingToEnemy)
      .State("_hasWhatToRotate", &Bullet::_hasWhatToRotate)
      .Call("StopMoveToPlayer", &Bullet::StopMoveToPlayer)
      .Call("TestMode", &Bullet::TestMode);
}

// Covers the settings, running values and named calls of an enemy. The using-declaration at the
// top of the body is needed because this function has the same name as the class, and without it
// Enemy would mean the function here.
void EnemyRegistration::Enemy(TypeRegistry& registry) {
  using klonkeroo::Enemy;
  // The names given to Call are the ones the enemy code passes to Invoke, as in the chain
  // ShootPlayer, BulletStartFlying, CreateNewBullet and ShootPlayer again. They are strings on
  // both sides, so the compiler won't notice a mismatch: change both together, and add an entry
  // for a method newly scheduled by name. Fields marked Carrying Bullet hold objects that
  // BulletStartFlying searches for a Bullet; one without it is let go but not sent flying.
  // _bulletCount and _ninjaDirectionCount are Field entries although play counts them down, as
  // both need a starting value.
  registry.Register<Enemy>("Enemy")
      .Field("State", &Enemy::State)
      .Field("IsFlyingSomewhere", &Enemy::IsFlyingSomewhere)
      .Field("EasySwipe", &Enemy::EasySwipe)
      .Field("_flyingController", &Enemy::_flyingController)
      .Field("_runSpeed", &Enemy::_runSpeed)
      .Field("_idleAttackDistance", &Enemy::_idleAttackDistance)
      .Field("_stepInAfter", &Enemy::_stepInAfter)
      .Field("SlowDownKoef", &Enemy::SlowDownKoef)
      .Field("_batObject", &Enemy::_batObject)
      .Field("_rocketLauncherObject", &Enemy::_rocketLauncherObject)
      .Field("_bulletObject", &Enemy::_bulletObject)
      .Carrying<Bullet>()
      .Field("_bulletPrefab", &Enemy::_bulletPrefab)
      .Carrying<Bullet>()
      .Field("_bulletCount", &Enemy::_bulletCount)
      .Field("_delayBeforeShoot", &Enemy::_delayBeforeShoot)
      .Field("_bulletFlyDirectly", &Enemy::_bulletFlyDirectly)
      .Field("_bodyArmorWholeModel", &Enemy::_bodyArmorWholeModel)
      .Field("_bodyArmorParts", &Enemy::_bodyArmorParts)
      .Field("_helmetWholeModel", &Enemy::_helmetWholeModel)
      .Field("_helmetParts", &Enemy::_helmetParts)
      .Field("_healthbar", &Enemy::_healthbar)
      .Field("ShotPoint", &Enemy::ShotPoint)
      .Field("_animator", &Enemy::_animator)
      .Field("_lifeRb", &Enemy::_lifeRb)
      .Field("_flyingRb", &Enemy::_flyingRb)
      .Field("_searchPlayerCollider", &Enemy::_searchPlayerCollider)
      .Field("_bodySolidCollider", &Enemy::_bodySolidCollider)
      .Field("_skinMesh", &Enemy::_skinMesh)
      .Field("_deathMaterial", &Enemy::_deathMaterial)
      .Field("_fxHit", &Enemy::_fxHit)
      .Field("_fxRageHit", &Enemy::_fxRageHit)
      .Field("_ragdollRb", &Enemy::_ragdollRb)
      .Field("_colliderRb", &Enemy::_colliderRb)
      .Field("_isJumpingAppearing", &Enemy::_isJumpingAppearing)
      .Field("_jumpPoint", &Enemy::_jumpPoint)
      .Field("_jumpTime", &Enemy::_jumpTime)
      .Field("_giantBullets", &Enemy::_giantBullets)
      .Carrying<Bullet>()
      .Field("_giantHandPoint", &Enemy::_giantHandPoint)
      .Field("_giantLifeCount", &Enemy::_giantLifeCount)
      .Field("_shieldHealth", &Enemy::_shieldHealth)
      .State("LastHitTime", &Enemy::LastHitTime)
      .State("RagdollSlowTime", &Enemy::RagdollSlowTime)
      .State("_startFlyingPos", &Enemy::_startFlyingPos)
      .State("_targetFlyPos", &Enemy::_targetFlyPos)
      .State("_currentTimeToPlayer", &Enemy::_currentTimeToPlayer)
      .State("_ninjaSpeedKoef", &Enemy::_ninjaSpeedKoef)
      .State("_currentFlyingTime", &Enemy::_currentFlyingTime)
      .State("_giantBulletNumber", &Enemy::_giantBulletNumber)
      .Field("_ninjaDirectionCount", &Enemy::_ninjaDirectionCount)
      .State("_isGoToPlayer", &Enemy::_isGoToPlayer)
      .State("_isJumpingAppearActive", &Enemy::_isJumpingAppearActive)
      .State("_isShootingPlayer", &Enemy::_isShootingPlayer)
      .State("_bulletHandTransform", &Enemy::_bulletHandTransform)
      .State("_bulletHandPosition", &Enemy::_bulletHandPosition)
      .State("_bulletHandEuler", &Enemy::_bulletHandEuler)
      .State("_bulletHandScale", &Enemy::_bulletHandScale)
      .State("IsAlive", &Enemy::IsAlive)
      .Call("StartMoveToPlayer", &Enemy::StartMoveToPlayer)
      .Call("StopMoveToPlayer", &Enemy::StopMoveToPlayer)
      .Call("StartArenaAction", &Enemy::StartArenaAction)
      .Call("CheckIfBatIsAliveAndDefeat", &Enemy::CheckIfBatIsAliveAndDefeat)
      .Call("StepInToStrike", &Enemy::StepInToStrike)
      .Call("StrikeWhereItStands", &Enemy::StrikeWhereItStands)
      .Call("EnableRagdoll", &Enemy::EnableRagdoll)
      .Call("DisableRagdoll", &Enemy::DisableRagdoll)
      .Call("ShootPlayer", &Enemy::ShootPlayer)
      .Call("CreateNewBullet", &Enemy::CreateNewBullet)
      .Call("BulletStartFlying", &Enemy::BulletStartFlying)
      .Call("PickUpEnemyToThrow", &Enemy::PickUpEnemyToThrow)
      .Call("GetGiantBullet", &Enemy::GetGiantBullet)
      .Check(CheckShooter);
}

// Lists two sets of settings side by side, and _isMultiTargeted decides which of them a flight
// uses. When it is off, the body goes to _targetPoint, perhaps by way of a ricochet point, and
// uses the three numbered destinations with the plain lists. When it is on, it uses the left,
// right and forward points, their own destinations and the lists ending in MultiTarget. The target
// height and time serve both.
void EnemyRegistration::Flight(TypeRegistry& registry) {
  // _targetPointPos is State because FlyingSettings::Start fills it from _targetPoint; a position
  // meant for the scene belongs in the point. The start, the end, the clock and the direction
  // flags are likewise written by the flight code as it runs.
  registry.Register<FlyingSettings>("FlyingSettings")
      .Field("_enemyController", &FlyingSettings::_enemyController)
      .Field("_targetFlyHeight", &FlyingSettings::_targetFlyHeight)
      .Field("_targetFlyTime", &FlyingSettings::_targetFlyTime)
      .Field("_targetPoint", &FlyingSettings::_targetPoint)
      .Field("_ricochetFlyHeight", &FlyingSettings::_ricochetFlyHeight)
      .Field("_ricochetFlyTime", &FlyingSettings::_ricochetFlyTime)
      .Field("_ricochetLeftPoint", &FlyingSettings::_ricochetLeftPoint)
      .Field("_ricochetRightPoint", &FlyingSettings::_ricochetRightPoint)
      .Field("_ricochetParticle", &FlyingSettings::_ricochetParticle)
      .Field("_flyingRb", &FlyingSettings::_flyingRb)
      .Field("MustFlyToDestination", &FlyingSettings::MustFlyToDestination)
      .Field("FlyDestination", &FlyingSettings::FlyDestination)
      .Field("FlyDestination2", &FlyingSettings::FlyDestination2)
      .Field("FlyDestination3", &FlyingSettings::FlyDestination3)
      .Field("_whomIllKill", &FlyingSettings::_whomIllKill)
      .Field("_whomIllDetonate", &FlyingSettings::_whomIllDetonate)
      .Field("_whomIllBreake", &FlyingSettings::_whomIllBreake)
      .Field("_whomIllFall", &FlyingSettings::_whomIllFall)
      .Field("_isMultiTargeted", &FlyingSettings::_isMultiTargeted)
      .Field("_targetPointLeft", &FlyingSettings::_targetPointLeft)
      .Field("_targetPointRight", &FlyingSettings::_targetPointRight)
      .Field("_targetPointForward", &FlyingSettings::_targetPointForward)
      .Field("FlyDestinationForward", &FlyingSettings::FlyDestinationForward)
      .Field("FlyDestinationRight", &FlyingSettings::FlyDestinationRight)
      .Field("FlyDestinationLeft", &FlyingSettings::FlyDestinationLeft)
      .Field("_whomIllKillMultiTarget", &FlyingSettings::_whomIllKillMultiTarget)
      .Field("_whomIllDetonateMultiTarget", &FlyingSettings::_whomIllDetonateMultiTarget)
      .Field("_whomIllBreakeMultiTarget", &FlyingSettings::_whomIllBreakeMultiTarget)
      .Field("_whomIllFallMultiTarget", &FlyingSettings::_whomIllFallMultiTarget)
      .State("_targetPointPos", &FlyingSettings::_targetPointPos)
      .State("_flyTargetPos", &FlyingSettings::_flyTargetPos)
      .State("_flyStartPos", &FlyingSettings::_flyStartPos)
      .State("_bodyFlyTimer", &FlyingSettings::_bodyFlyTimer)
      .State("_bodyFlyingTime", &FlyingSettings::_bodyFlyingTime)
      .State("_currentFlyHeight", &FlyingSettings::_currentFlyHeight)
      .State("_isRicoFlying", &FlyingSettings::_isRicoFlying)
      .State("_isBodyFlying", &FlyingSettings::_isBodyFlying)
      .State("_isFlyDestinationForward", &FlyingSettings::_isFlyDestinationForward)
      .State("_isFlyDestinationRight", &FlyingSettings::_isFlyDestinationRight)
      .State("_isFlyDestinationLeft", &FlyingSettings::_isFlyDestinationLeft);
}

// Takes in more than the skins: the ragdoll and body components are registered here too, so look
// here when one of their fields has to be added.
void EnemyRegistration::Skins(TypeRegistry& registry) {
  // Every entry is a Field, so nothing here is listed as a running value or can be called by name.
  registry.Register<SkinSetting>("SkinSetting")
      .Field("Type", &SkinSetting::Type)
      .Field("MyEnemy", &SkinSetting::MyEnemy)
      .Field("IsChangeSkinFromStart", &SkinSetting::IsChangeSkinFromStart)
      .Field("_leftHands", &SkinSetting::_leftHands)
      .Field("_leftForeArms", &SkinSetting::_leftForeArms)
      .Field("_leftArms", &SkinSetting::_leftArms)
      .Field("_rightHands", &SkinSetting::_rightHands)
      .Field("_rightForeArms", &SkinSetting::_rightForeArms)
      .Field("_rightArms", &SkinSetting::_rightArms)
      .Field("_leftFoots", &SkinSetting::_leftFoots)
      .Field("_leftLegs", &SkinSetting::_leftLegs)
      .Field("_leftUpLegs", &SkinSetting::_leftUpLegs)
      .Field("_rightFoots", &SkinSetting::_rightFoots)
      .Field("_rightLegs", &SkinSetting::_rightLegs)
      .Field("_rightUpLegs", &SkinSetting::_rightUpLegs)
      .Field("_heads", &SkinSetting::_heads)
      .Field("_shoulders", &SkinSetting::_shoulders)
      .Field("_mainBodies", &SkinSetting::_mainBodies)
      .Field("_bats", &SkinSetting::_bats)
      .Field("_launchers", &SkinSetting::_launchers)
      .Field("_bulletObjects", &SkinSetting::_bulletObjects)
      .Field("_bodyArmorWholeModels", &SkinSetting::_bodyArmorWholeModels)
      .Field("_bodyArmorParts", &SkinSetting::_bodyArmorParts)
      .Field("_helmetWholeModel", &SkinSetting::_helmetWholeModel)
      .Field("_helmetParts", &SkinSetting::_helmetParts)
      .Field("_skins", &SkinSetting::_skins)
      .Field("_animators", &SkinSetting::_animators);
  // Besides its settings this has one running value, _rb, and one method that can be called by
  // name, ReloadScene. A member function that is to be scheduled by its text name needs such a
  // Call entry.
  registry.Register<RagdollForce>("RagdollForce")
      .Field("_myEnemy", &RagdollForce::_myEnemy)
      .State("_rb", &RagdollForce::_rb)
      .Field("_maxVelocityX", &RagdollForce::_maxVelocityX)
      .Call("ReloadScene", &RagdollForce::ReloadScene);
  registry.Register<EnemyBody>("EnemyBody").Field("_myEnemy", &EnemyBody::_myEnemy);
}

// Can be called more than once. The health bar's registration runs on every call, ahead of the
// check below, so it has to cope with being repeated itself; the rest is skipped from the second
// call on.
void RegisterEnemyTypes() {
  // The health bar is referenced by the enemy, so it registers first.
  RegisterHealthbarTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  // The enemy stands for the whole group: once it is found, everything below is taken as
  // registered. A component added to this function therefore needs no check of its own, but it
  // must not be registered separately elsewhere, as this test would not notice. The lookup goes by
  // C++ type, not by text name.
  if (registry.Find(std::type_index(typeid(Enemy))) != nullptr) return;
  // Comes before the components, since their fields use these enums, such as State in the enemy
  // and the destinations in the flight settings.
  EnemyRegistration::Enums(registry);
  // Its entries already mention Bullet through Carrying, although the Bullet component itself is
  // registered after it.
  EnemyRegistration::Enemy(registry);
  // Projectiles name the enemies their blast kills, so they come after the enemy.
  EnemyRegistration::Projectile(registry);
  // The flight settings refer to an enemy through _enemyController, which is registered by now.
  EnemyRegistration::Flight(registry);
  EnemyRegistration::Skins(registry);
}

}  // namespace klonkeroo
