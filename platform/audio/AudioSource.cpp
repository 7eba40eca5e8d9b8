#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/engine/Debug.h"

namespace klonkeroo {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on " + GetGameObject().Path() + " is disabled or inactive; \"" +
                      clip.Name() + "\" is not played");
    return;
  }
  // A base volume outside 0..1 is a content slip; a scale above 1 is a deliberate boost.
  const float base = std::clamp(Volume, 0.0f, 1.0f);
  Audio::PlayOneShot(clip, base * std::max(volumeScale, 0.0f));
}

}  // namespace klonkeroo
