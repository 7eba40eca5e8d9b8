#pragma once
// The shield bar of an armoured enemy: a panel on the level's canvas whose filler shows how many
// blows the shield has left, in a colour per count, and which pulses at every blow so the player
// sees the hit land.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Image;

class EnemyHealthbarUI : public Component {
 public:
  // Shows the panel and takes its scale as the one the pulses return to.
  void ShowHealthbar();
  // `current` of `total` blows left: the filler shrinks to match and takes the colour of that
  // count, and the panel pulses.
  void UpdateHealthbar(std::int32_t current, std::int32_t total);
  void HideHealthbar();

 private:
  friend void RegisterHealthbarTypes();

  Ref<GameObject> _healthbarPanel;
  Ref<Image> _filler;
  // Element n is the filler's colour while n blows remain.
  std::vector<Color> _fillerColors;
  Vector3 _defaultScale = Vector3::One();
};

}  // namespace klonkeroo
