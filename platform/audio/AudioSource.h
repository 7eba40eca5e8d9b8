#pragma once
// The component sounds are played on. One-shots overlap freely: a new one never stops or
// replaces another.

#include "platform/audio/AudioClip.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class AudioSource : public Component {
 public:
  // Base volume of everything this source plays, 0 to 1; tweens may animate it.
  float Volume = 1.0f;

  // Plays `clip` once at Volume × volumeScale. A disabled source, or one on an inactive
  // object, stays silent (with a warning in the log).
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace klonkeroo
