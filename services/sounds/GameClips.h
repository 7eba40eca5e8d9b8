#pragma once
// Every sound of the game, made by the engine's synthesiser from the recipes here: no sound
// files ship. The families name the clips scene data plays (assets/prefabs/SoundManager.json).

#include <memory>
#include <vector>

#include "platform/audio/ClipFamily.h"

namespace klonkeroo {

const std::vector<ClipFamily>& GameClipFamilies();

// Every clip of the game, each synthesised the first time it is played.
ClipLibrary SynthesiseGameClips();
// Made on the first call and shared by every later session of the process (the clips never
// change, and tests open many sessions).
std::shared_ptr<const ClipLibrary> GameClipLibrary();

}  // namespace klonkeroo
