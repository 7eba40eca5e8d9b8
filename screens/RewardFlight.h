#pragma once
// The won reward on its way into the money counter: coins fly one after another from where the
// reward was shown to the counter's coin, and the counter's number rises with each arrival
// until it reads the saved amount. It is display only: the money is saved before the coins set
// off, so leaving the level mid-flight loses nothing.

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/timing/Routine.h"

namespace klonkeroo {

class Image;
class Text;

class RewardFlight : public Component {
 public:
  // Flies the coins from `from` to the counter, counting it up from `before` to `saved`. A
  // reward of nothing, or a flight without coins, only shows `saved`.
  void Fly(const GameObject* from, std::int32_t before, std::int32_t saved);
  // The number the counter shows.
  std::int32_t Shown() const { return _shown; }
  // Seconds from the start of a flight until the last coin is in.
  float Duration() const;

 private:
  friend void RegisterRewardFlightTypes();

  Routine Flight(Vector2 from, Vector2 to, std::int32_t before, std::int32_t saved);
  void Show(std::int32_t value);
  // The centre of `object` in this object's own rectangle (where its coins are placed).
  Vector2 LocalCentreOf(const GameObject& object) const;

  std::vector<Ref<Image>> _coins;
  Ref<Text> _counter;
  Ref<GameObject> _target;
  float _flightTime = 0.4f;
  float _stagger = 0.035f;

  std::int32_t _shown = 0;
};

void RegisterRewardFlightTypes();

}  // namespace klonkeroo
