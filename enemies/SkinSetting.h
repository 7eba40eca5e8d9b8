#pragma once
// Lets one enemy carry a complete body per skin and wear one of them: switching rewires every
// reference of the enemy (bones, bone colliders, mesh, animator, flying bone, held objects,
// armour and helmet pieces) to the chosen body and shows it.

#include <vector>

#include "enemies/SkinTypes.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Enemy;
class Rigidbody;
class SkinnedMeshRenderer;

class SkinSetting : public Component {
 public:
  SkinTypes Type = SkinTypes::Default;
  Ref<Enemy> MyEnemy;
  bool IsChangeSkinFromStart = false;

  void Start() override;
  void ChangeSkin(SkinTypes type);

 private:
  friend struct EnemyRegistration;

  // Skin t's fifteen bones in the order the enemy's bone list keeps them.
  std::vector<Rigidbody*> BonesOf(std::size_t skin) const;

  std::vector<Ref<Rigidbody>> _leftHands, _leftForeArms, _leftArms;
  std::vector<Ref<Rigidbody>> _rightHands, _rightForeArms, _rightArms;
  std::vector<Ref<Rigidbody>> _leftFoots, _leftLegs, _leftUpLegs;
  std::vector<Ref<Rigidbody>> _rightFoots, _rightLegs, _rightUpLegs;
  std::vector<Ref<Rigidbody>> _heads, _shoulders, _mainBodies;
  std::vector<Ref<GameObject>> _bats;
  std::vector<Ref<GameObject>> _launchers;
  std::vector<Ref<GameObject>> _bulletObjects;
  std::vector<Ref<GameObject>> _bodyArmorWholeModels;
  // Six pieces a skin: elements 6t to 6t + 5 belong to skin t.
  std::vector<Ref<Rigidbody>> _bodyArmorParts;
  std::vector<Ref<GameObject>> _helmetWholeModel;
  // Four pieces a skin: elements 4t to 4t + 3 belong to skin t.
  std::vector<Ref<Rigidbody>> _helmetParts;
  std::vector<Ref<SkinnedMeshRenderer>> _skins;
  std::vector<Ref<Animator>> _animators;
};

}  // namespace klonkeroo
