#pragma once
// A test component that asks SoundManager.Instance for effects by operation name, all in its
// first frame, the way game code calls it.

#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

class SoundCaller : public Component {
 public:
  std::vector<std::string> Operations;

  void Start() override;
};

// Registers SoundCaller and the sound types, once.
void RegisterSoundCaller();

}  // namespace klonkeroo::test
