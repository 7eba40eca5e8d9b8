#pragma once
// Where sounds go: the speakers, or the event log in headless runs and tests.

#include "platform/audio/AudioClip.h"

namespace klonkeroo {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts `clip` once at `volume` (1 is the clip's own level) without stopping anything that
  // is already playing. The clip is resolved; the facade filters out the ones that aren't.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace klonkeroo
