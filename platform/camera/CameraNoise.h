#pragma once
// The shake of the player's virtual camera: how far (amplitude) and how fast (frequency) its
// noise moves it. Gains multiply the noise profile; an amplitude gain of 0 holds it still.

#include "platform/objects/Component.h"

namespace klonkeroo {

class CameraNoise : public Component {
 public:
  float AmplitudeGain = 0.0f;
  float FrequencyGain = 1.0f;
};

}  // namespace klonkeroo
