#include "enemies/SkinSetting.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyKinds.h"
#include "enemies/FlyingSettings.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace klonkeroo {

namespace {

constexpr std::size_t kBones = 15;
constexpr std::size_t kArmourPieces = 6;
constexpr std::size_t kHelmetPieces = 4;

template <class T>
T* At(const std::vector<Ref<T>>& items, std::size_t index) {
  return index < items.size() ? items[index].Get() : nullptr;
}

// Copies `count` pieces of skin t into the enemy's list, growing the list if it is shorter, so
// a body with fewer pieces listed than the skins hold does not write past its end.
void CopyPieces(std::vector<Ref<Rigidbody>>& into, const std::vector<Ref<Rigidbody>>& from,
                std::size_t skin, std::size_t count) {
  if (into.size() < count) into.resize(count);
  for (std::size_t i = 0; i < count; ++i) into[i] = At(from, skin * count + i);
}

}  // namespace

void SkinSetting::Start() {
  if (IsChangeSkinFromStart) ChangeSkin(Type);
}

std::vector<Rigidbody*> SkinSetting::BonesOf(std::size_t t) const {
  return {At(_leftHands, t),     At(_leftForeArms, t), At(_leftArms, t),  At(_rightHands, t),
          At(_rightForeArms, t), At(_rightArms, t),    At(_leftFoots, t), At(_leftLegs, t),
          At(_leftUpLegs, t),    At(_rightFoots, t),   At(_rightLegs, t), At(_rightUpLegs, t),
          At(_heads, t),         At(_shoulders, t),    At(_mainBodies, t)};
}

void SkinSetting::ChangeSkin(SkinTypes type) {
  Enemy* enemy = MyEnemy.Get();
  if (enemy == nullptr) return;
  const auto t = static_cast<std::size_t>(type);
  // The lists are overwritten in place: other bones the enemy lists after the fifteen stay.
  if (enemy->_ragdollRb.size() < kBones) enemy->_ragdollRb.resize(kBones);
  const std::vector<Rigidbody*> bones = BonesOf(t);
  for (std::size_t i = 0; i < kBones; ++i) enemy->_ragdollRb[i] = bones[i];
  if (enemy->_colliderRb.size() < enemy->_ragdollRb.size())
    enemy->_colliderRb.resize(enemy->_ragdollRb.size());
  for (std::size_t i = 0; i < enemy->_ragdollRb.size(); ++i) {
    Rigidbody* bone = enemy->_ragdollRb[i].Get();
    enemy->_colliderRb[i] = bone != nullptr ? bone->GetComponent<Collider>() : nullptr;
  }
  // Only the animator objects switch, and the default one always goes off first.
  if (Animator* first = At(_animators, 0)) first->GetGameObject().SetActive(false);
  if (Animator* chosen = At(_animators, t)) chosen->GetGameObject().SetActive(true);
  enemy->_skinMesh = At(_skins, t);
  enemy->_animator = At(_animators, t);
  enemy->_flyingRb = At(_mainBodies, t);
  if (FlyingSettings* flight = enemy->_flyingController.Get())
    flight->_flyingRb = At(_mainBodies, t);
  const SkinPieces& held = KindOf(enemy->State).Skin;
  if (held.Projectile) enemy->_bulletObject = At(_bulletObjects, t);
  if (held.Launcher) enemy->_rocketLauncherObject = At(_launchers, t);
  if (held.Bat) enemy->_batObject = At(_bats, t);
  if (held.Armour) {
    enemy->_bodyArmorWholeModel = At(_bodyArmorWholeModels, t);
    enemy->_helmetWholeModel = At(_helmetWholeModel, t);
    CopyPieces(enemy->_bodyArmorParts, _bodyArmorParts, t, kArmourPieces);
    CopyPieces(enemy->_helmetParts, _helmetParts, t, kHelmetPieces);
  }
}

}  // namespace klonkeroo
