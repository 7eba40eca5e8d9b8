#pragma once
// A test component that watches every fallen enemy of the running level, every frame: how far
// any bone strays from its pelvis beyond the length of the limb between them, how low any bone
// goes, whether a body leaves the ground the level laid out, and whether a body was switched
// off for falling out of the world. It keeps the worst of each in registered fields, so a run's
// report carries them; as a resident it watches every level of a run.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {
class Enemy;
class Rigidbody;
}  // namespace klonkeroo

namespace klonkeroo::test {

class BodyWatch : public Component {
 public:
  // Metres a bone may stray beyond its limb's length before it counts as torn off.
  float StretchMargin = 0.15f;
  // Metres below the ground's top a bone may reach (a capsule pressed into the floor).
  float SinkMargin = 0.3f;

  // What it saw (the report's figures).
  std::int32_t Deaths = 0;
  std::int32_t Frames = 0;
  float WorstStretch = 0.0f;     // beyond the limb's length, metres
  float Lowest = 1e9f;           // the lowest bone of a fallen body, metres
  float Farthest = 0.0f;         // the farthest a pelvis came from where its enemy died, metres
  std::int32_t Torn = 0;         // frames with a bone beyond its margin
  std::int32_t Sunk = 0;         // frames with a bone below the ground's margin
  std::int32_t Outside = 0;      // frames with a bone past the ground's edge
  std::int32_t SwitchedOff = 0;  // bodies switched off for falling out of the world
  std::string FirstFault;
  std::string Faults;  // the first few, a line each

  void Update() override;

 private:
  struct Watched {
    std::vector<Rigidbody*> Bones;
    std::vector<float> Limbs;  // pelvis-to-bone limb length, by bone
    Rigidbody* Pelvis = nullptr;
    Vector3 DiedAt;
    bool Dead = false;
    bool Off = false;
  };

  void Rescan();
  void Check(Watched& watched, const std::string& name);
  void Fault(const std::string& what);

  std::string _scene;
  std::int32_t _faults = 0;
  std::unordered_map<Enemy*, Watched> _enemies;
  std::vector<Ref<Enemy>> _refs;
  bool _hasGround = false;
  Vector3 _groundLow, _groundHigh;
};

// Registers BodyWatch, once (and the game's types).
void RegisterBodyWatch();

}  // namespace klonkeroo::test
