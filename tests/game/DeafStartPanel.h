#pragma once
// A test component that keeps the start screen deaf for its first seconds, as the stand-in
// advert does when it covers a level's start: a press in that time does nothing at all.

#include <cstdint>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

class DeafStartPanel : public Component {
 public:
  float Seconds = 2.5f;  // real seconds of each start screen
  std::int32_t PressesLost = 0;

  void Update() override;

 private:
  float _seen = -1.0f;  // real seconds the start screen has been up
};

// Registers DeafStartPanel, once.
void RegisterDeafStartPanel();

}  // namespace klonkeroo::test
