#pragma once
// Registers the sound components of the game with the type registry (and the audio
// components they build on); safe to call more than once.

namespace klonkeroo {

void RegisterSoundTypes();

}  // namespace klonkeroo
