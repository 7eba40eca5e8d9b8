#pragma once
// A test component that follows every thrown object of the running level: each frame it logs
//   "thrown id=<n> t=<game time> x=<f> y=<f> z=<f> fx=<f> fy=<f> fz=<f> flying=<0|1> tag=<tag>"
// for each one still active (n counts throws in the order they left the hand, from 0, and f is
// its forward direction), and "thrown id=<n> off t=<game time>" once, when it is switched off.

#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

class ThrowWatch : public Component {
 public:
  void Update() override;

 private:
  struct Watched {
    Ref<GameObject> Object;
    bool Off = false;
  };
  std::vector<Watched> _thrown;
};

// Registers ThrowWatch, once.
void RegisterThrowWatch();

}  // namespace klonkeroo::test
