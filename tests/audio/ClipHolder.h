#pragma once
// A test component holding clips as scene data, one alone and a list.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/objects/Component.h"

namespace klonkeroo::test {

class ClipHolder : public Component {
 public:
  AudioClip Clip;
  AudioClip Unset;
  std::vector<AudioClip> Clips;
};

// Registers ClipHolder and the audio types, once.
void RegisterClipHolder();

}  // namespace klonkeroo::test
