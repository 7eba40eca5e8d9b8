#pragma once
// The loading bar of the start-up screen: full three seconds after the app started, however
// long loading takes. The screen stays over the first level until then and fades away; it
// does not catch touches, so it never holds the level back.

#include "platform/objects/Component.h"

namespace klonkeroo {

class Image;

class InitCanvas : public Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  friend void RegisterServiceTypes();

  Ref<Image> _loadingBarFiller;
  // The screen's backdrop, faded out once the bar is full; the object is then switched off.
  Ref<Image> _background;
  bool _leaving = false;
};

}  // namespace klonkeroo
