#pragma once
// A UI picture: a sprite tinted by a colour, drawn up to a fill fraction, which may or may not
// catch touches.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/ui/FillMethod.h"
#include "platform/ui/FillOrigin.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Image : public Component {
 public:
  klonkeroo::Color Color = klonkeroo::Color::White();
  // Whether touches on the image stop here (and reach its pointer hooks).
  bool RaycastTarget = true;
  klonkeroo::Sprite Sprite;
  klonkeroo::FillMethod FillMethod = klonkeroo::FillMethod::Horizontal;
  klonkeroo::FillOrigin FillOrigin = klonkeroo::FillOrigin::Top;
  // Radial sweeps only: a timer running down turns clockwise from the top.
  bool FillClockwise = true;

  // The drawn fraction, always within [0, 1]: bars and timers read back what is shown.
  float FillAmount() const;
  // Clamped to [0, 1]; a value that is not a number is ignored.
  void SetFillAmount(float amount);

 private:
  friend void RegisterUiTypes();
  float _fillAmount = 1.0f;
};

}  // namespace klonkeroo
