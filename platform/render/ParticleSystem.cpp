#include "platform/render/ParticleSystem.h"

namespace klonkeroo {

void ParticleSystem::Play() {
  _isPlaying = true;
  ++_playCount;
}

void ParticleSystem::Awake() {
  if (PlayOnAwake) Play();
}

}  // namespace klonkeroo
