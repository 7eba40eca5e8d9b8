#pragma once
// A health bar standing in the world over a tough enemy: a filler scaled along x to the health
// left, the health as a number, and the damage of each blow as a figure that rises from the bar
// and fades out. The bar grows in when shown and shrinks away when hidden.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/timing/Routine.h"

namespace klonkeroo {

class TextMesh;

class EnemyHealthbar : public Component {
 public:
  void Start() override;

  void ShowHealthbar();
  void HideHealthbar();
  // Shows "-<damage>" rising from the bar; a new blow restarts the figure from the bar.
  void ShowDamage(float damage);
  // `value` is the fraction of health left (the filler's width), `healthCounter` the health
  // itself as the label shows it.
  void UpdateValue(float value, float healthCounter);

 private:
  friend void RegisterHealthbarTypes();

  Ref<Transform> _healthBarFiller;
  Ref<TextMesh> _healthText;
  Ref<TextMesh> _damageText;
  RoutineHandle _fillerTween;
  RoutineHandle _damageMove;
  RoutineHandle _damageScale;
  RoutineHandle _damageHide;
  Vector3 _defaultScale = Vector3::One();
  Vector3 _damageTextPos;
};

}  // namespace klonkeroo
