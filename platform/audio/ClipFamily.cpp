/*
 * Names and synthesises the clips of recipe families, and keeps one process-wide function that
 * hands sessions their library. ClipsMadeOnUse only enters names and callbacks; SynthesiseClip
 * runs when a callback is called. UseSessionClips has to be called before SessionClips, which
 * otherwise returns a new empty library.
 */
#include "platform/audio/ClipFamily.h"

#include <utility>

namespace klonkeroo {

namespace {

std::function<std::shared_ptr<const ClipLibrary>()>& SessionClipSource() {
  static std::function<std::shared_ptr<const ClipLibrary>()> source;
  return source;
}

}  // namespace

std::string ClipFamily::ClipName(int variant) const {
  return Variants == 1 ? Stem : Stem + "_" + std::to_string(variant + 1);
}

std::vector<std::string> ClipFamily::ClipNames() const {
  std::vector<std::string> names;
  for (int v = 0; v < Variants; ++v) names.push_back(ClipName(v));
  return names;
}

std::uint32_t ClipSeed(const std::string& name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

ClipSamples SynthesiseClip(const ClipFamily& family, int variant) {
  ClipSamples clip;
  clip.SampleRate = synth::kSampleRate;
  clip.Channels = 1;
  clip.Samples = family.Make(variant, ClipSeed(family.ClipName(variant)));
  return clip;
}

ClipLibrary ClipsMadeOnUse(const std::vector<ClipFamily>& families) {
  ClipLibrary library;
  for (const ClipFamily& family : families) {
    for (int v = 0; v < family.Variants; ++v) {
      // The callback copies v but refers to the family in the caller's vector, so that vector must
      // also not grow or be reassigned while the library is in use.
      library.AddMadeOnUse(family.ClipName(v), [&family, v] { return SynthesiseClip(family, v); });
    }
  }
  return library;
}

void UseSessionClips(std::function<std::shared_ptr<const ClipLibrary>()> clips) {
  SessionClipSource() = std::move(clips);
}

std::shared_ptr<const ClipLibrary> SessionClips() {
  const auto& source = SessionClipSource();
  return source ? source() : std::make_shared<const ClipLibrary>();
}

}  // namespace klonkeroo
