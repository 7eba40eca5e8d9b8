#include "screens/RewardFlight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>

#include "platform/objects/GameObject.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace klonkeroo {
namespace {

// How high a coin's path bows above the straight line, as a share of its length: enough to
// read as a throw, not so much that coins leave the screen.
constexpr float kArc = 0.25f;
// Radius of the spray the coins leave from, in canvas units.
constexpr float kSpray = 70.0f;

// Spots on a sunflower spiral: spread evenly whatever the number of coins.
Vector2 Spray(int i) {
  const float angle = 2.39996323f * static_cast<float>(i);
  const float radius = kSpray * std::sqrt((static_cast<float>(i) + 0.5f) / 8.0f);
  return Vector2{std::cos(angle), std::sin(angle)} * std::min(radius, kSpray);
}

}  // namespace

float RewardFlight::Duration() const {
  const std::size_t coins = std::max<std::size_t>(_coins.size(), 1);
  return std::max(0.0f, _flightTime) + std::max(0.0f, _stagger) * static_cast<float>(coins - 1);
}

void RewardFlight::Show(std::int32_t value) {
  _shown = value;
  if (Text* counter = _counter.Get()) counter->SetText(std::to_string(value));
}

Vector2 RewardFlight::LocalCentreOf(const GameObject& object) const {
  const auto rect = UiLayout::CanvasRect(object);
  const auto own = UiLayout::CanvasRect(GetGameObject());
  if (!rect || !own) return {};
  return rect->Center() - own->Min;
}

void RewardFlight::Fly(const GameObject* from, std::int32_t before, std::int32_t saved) {
  StopAllRoutines();
  for (const Ref<Image>& coin : _coins) {
    if (Image* image = coin.Get()) image->GetGameObject().SetActive(false);
  }
  const GameObject* target = _target.Get();
  const bool coins = std::any_of(_coins.begin(), _coins.end(),
                                 [](const Ref<Image>& c) { return c.Get() != nullptr; });
  if (from == nullptr || target == nullptr || !coins || saved <= before) {
    Show(saved);
    return;
  }
  Show(before);
  StartRoutine(Flight(LocalCentreOf(*from), LocalCentreOf(*target), before, saved));
}

Routine RewardFlight::Flight(Vector2 from, Vector2 to, std::int32_t before, std::int32_t saved) {
  const int count = static_cast<int>(_coins.size());
  const float flightTime = std::max(_flightTime, 1e-3f);
  const float stagger = std::max(_stagger, 0.0f);
  const Vector2 line = to - from;
  // To the line's right: a flight up to the top left bows out over the screen's middle.
  const Vector2 bow = Vector2{line.y, -line.x} * kArc;
  int arrived = 0;
  float elapsed = 0.0f;
  std::vector<bool> landed(static_cast<std::size_t>(count), false);
  while (arrived < count) {
    for (int i = 0; i < count; ++i) {
      if (landed[static_cast<std::size_t>(i)]) continue;
      const float t = (elapsed - stagger * static_cast<float>(i)) / flightTime;
      Image* coin = _coins[static_cast<std::size_t>(i)].Get();
      if (t >= 1.0f || coin == nullptr) {
        landed[static_cast<std::size_t>(i)] = true;
        if (coin != nullptr) coin->GetGameObject().SetActive(false);
        ++arrived;
        // Each coin brings its share; the last brings the rest, so the count ends on the saved
        // amount exactly and never passes it.
        const std::int64_t gain = static_cast<std::int64_t>(saved) - before;
        Show(arrived == count ? saved : static_cast<std::int32_t>(before + gain * arrived / count));
        continue;
      }
      if (t < 0.0f) continue;
      GameObject& object = coin->GetGameObject();
      if (!object.ActiveSelf()) object.SetActive(true);
      // Eased in: coins leave slowly and speed into the counter, each from its own spot of a
      // small spray round the reward so they do not set off as one stack.
      const float s = t * t;
      const Vector2 at = from + Spray(i) * (1.0f - s) + line * s + bow * (4.0f * s * (1.0f - s));
      if (auto* rect = object.GetComponent<RectTransform>()) rect->AnchoredPosition = at;
    }
    if (arrived >= count) break;
    co_await WaitForNextFrame{};
    elapsed += Time::DeltaTime();
  }
}

void RegisterRewardFlightTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(RewardFlight))) != nullptr) return;
  registry.Register<RewardFlight>("RewardFlight")
      .Field("_coins", &RewardFlight::_coins)
      .Field("_counter", &RewardFlight::_counter)
      .Field("_target", &RewardFlight::_target)
      .Field("_flightTime", &RewardFlight::_flightTime)
      .Field("_stagger", &RewardFlight::_stagger)
      .State("_shown", &RewardFlight::_shown);
}

}  // namespace klonkeroo
