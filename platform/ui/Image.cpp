#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace klonkeroo {

// Scene files set the stored value directly, so reading clamps too.
float Image::FillAmount() const {
  return std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) return;
  _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace klonkeroo
