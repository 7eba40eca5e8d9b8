#pragma once
// Every sound of the game, made by the synthesiser at start-up: no sound files ship. Clips of
// a family with several variants are named "<stem>_1", "<stem>_2", ...; a single clip carries
// the stem alone ("money_chest").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/synth/Signal.h"

namespace klonkeroo {

struct ClipFamily {
  std::string Stem;
  int Variants = 1;
  synth::Signal (*Make)(int variant, std::uint32_t seed) = nullptr;

  // `variant` counts from 0.
  std::string ClipName(int variant) const;
  std::vector<std::string> ClipNames() const;
};

const std::vector<ClipFamily>& GameClipFamilies();

// The seed of a clip: a hash of its name, so it never changes with the order of the families.
std::uint32_t ClipSeed(const std::string& name);
ClipSamples SynthesiseClip(const ClipFamily& family, int variant);
// Every clip of the game, each synthesised the first time it is played.
ClipLibrary SynthesiseGameClips();
// Made on the first call and shared by every later session of the process (the clips never
// change, and tests open many sessions).
std::shared_ptr<const ClipLibrary> GameClipLibrary();

}  // namespace klonkeroo
