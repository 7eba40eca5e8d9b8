#pragma once
// A test component that joins every scene of a long run and notes, as events of the run's record,
// what must hold over many levels: each change of the saved keys ("soakKeys": from, to) and the
// process's resident memory at the start of every level's scene ("soakMemory": scene number,
// scene name, kilobytes).

#include <cstdint>

#include "platform/objects/Component.h"

namespace klonkeroo {
class GameUI;
}

namespace klonkeroo::test {

class SoakWatch : public Component {
 public:
  void Update() override;

 private:
  Ref<const GameUI> _scene;  // the HUD of the scene last seen
  std::int32_t _scenes = 0;
  std::int32_t _keys = -1;
};

// The process's resident memory in kilobytes (0 where it cannot be read).
std::int64_t ResidentKilobytes();

// Registers SoakWatch, once.
void RegisterSoakWatch();

}  // namespace klonkeroo::test
