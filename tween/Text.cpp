// Text routines (count-downs and a counting number) and the large-number formatter.

#include "platform/ui/Text.h"

#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/timing/Time.h"
#include "tween/LerpFunctions.h"
#include "tween/NumberText.h"

namespace klonkeroo {

Routine LerpFunctions::TimeToText(Ref<Text> s, float time) {
  while (time > 0.0f) {
    if (!s) co_return;
    s->SetText(tween::MinutesAndSeconds(time));
    time -= Time::DeltaTime();
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::ReloadingTimer(Ref<Text> s, float time) {
  while (time > 0.0f) {
    if (!s) co_return;
    s->SetText(tween::FormatFixed(time, 1));
    time -= Time::DeltaTime();
    co_await WaitForNextFrame{};
  }
}

Routine LerpFunctions::ChangeNumberSmooth(Ref<GameObject> t, float from, float to,
                                          std::int32_t del) {
  // Fewer than one part would overshoot or run away for ever.
  const float parts = static_cast<float>(del < 1 ? 1 : del);
  // A count to or from a non-number never lands.
  if (!std::isfinite(from) || !std::isfinite(to)) co_return;
  while (from != to) {
    Text* label = t ? t->GetComponent<Text>() : nullptr;
    if (label == nullptr) co_return;
    const float step = std::fabs(to - from) / parts;
    from = from > to ? from - step - 1.0f : from + step + 1.0f;
    if (std::fabs(to - from) < 2.0f) from = to;
    label->SetText(tween::FormatFixed(std::trunc(from), 0));
    co_await WaitForNextFrame{};
  }
}

std::string LerpFunctions::NumberToExponent(float i) {
  if (!(i > 1000.0f)) return tween::FormatFixed(i, 0);  // also every negative number and NaN
  if (std::isinf(i)) return tween::FormatFixed(i, 0);
  const int e = static_cast<int>(std::floor(std::log10(static_cast<double>(i))));
  const float m = i / std::pow(10.0f, static_cast<float>(e - e % 3));
  const int k = (e - 3) / 3;
  static constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q"};
  std::string text = tween::FormatFixed(m, 1);
  // From 10^18 on there is no name; the mantissa stands alone.
  if (k >= 0 && k < 5) text += kSuffixes[k];
  return text;
}

}  // namespace klonkeroo
