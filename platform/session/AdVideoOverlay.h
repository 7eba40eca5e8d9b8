#pragma once
// The component that runs one on-screen advert: counts down in unscaled time (slow motion must
// not stretch an advert), shows the seconds left, and ends the video when time is up.

#include "platform/objects/Component.h"

namespace klonkeroo {

class ScreenAdPresenter;
class Text;

class AdVideoOverlay : public Component {
 public:
  float Remaining = 0.0f;  // seconds of real time left

  void Bind(ScreenAdPresenter* presenter, Text* countdown) {
    _presenter = presenter;
    _countdown = countdown;
  }
  void Update() override;

 private:
  ScreenAdPresenter* _presenter = nullptr;  // outlives the overlay: it destroys it
  Text* _countdown = nullptr;               // a child of this object
};

}  // namespace klonkeroo
