#pragma once
// Registers the audio components with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterAudioTypes();

}  // namespace klonkeroo
