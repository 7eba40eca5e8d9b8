#pragma once
// Clips made by the synthesiser from recipes: a family of variants made by one recipe, each
// variant seeded by its name, put into a library to be made the first time it is played. The
// recipes themselves (which clip sounds like what) are the game's; it names its clips for every
// session once, before the first session opens.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/synth/Signal.h"

namespace klonkeroo {

// Clips of a family with several variants are named "<stem>_1", "<stem>_2", ...; a single clip
// carries the stem alone ("money_chest").
struct ClipFamily {
  std::string Stem;
  int Variants = 1;
  synth::Signal (*Make)(int variant, std::uint32_t seed) = nullptr;

  // `variant` counts from 0.
  std::string ClipName(int variant) const;
  std::vector<std::string> ClipNames() const;
};

// The seed of a clip: a hash of its name, so it never changes with the order of the families.
std::uint32_t ClipSeed(const std::string& name);
ClipSamples SynthesiseClip(const ClipFamily& family, int variant);
// Every clip of the families, each synthesised the first time it is played. The families must
// outlive the library.
ClipLibrary ClipsMadeOnUse(const std::vector<ClipFamily>& families);

// Where sessions get their clips: the game's library, asked for when a session opens. Without
// one a session has no clips (every name plays nothing and is reported once).
void UseSessionClips(std::function<std::shared_ptr<const ClipLibrary>()> clips);
std::shared_ptr<const ClipLibrary> SessionClips();

}  // namespace klonkeroo
