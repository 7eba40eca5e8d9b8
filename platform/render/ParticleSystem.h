#pragma once
// An effect (sparks, smoke, confetti) that plays from its start when told to.

#include "platform/objects/Component.h"

namespace klonkeroo {

class ParticleSystem : public Component {
 public:
  bool PlayOnAwake = false;

  // Starts the effect from its beginning, also when it is already playing.
  void Play();
  void Stop() { _isPlaying = false; }
  bool IsPlaying() const { return _isPlaying; }
  // How many times the effect was started.
  int PlayCount() const { return _playCount; }

  void Awake() override;

 private:
  friend void RegisterRenderTypes();
  bool _isPlaying = false;
  int _playCount = 0;
};

}  // namespace klonkeroo
