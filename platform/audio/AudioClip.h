#pragma once
// A clip as scene data sees it: a name and, once resolved against the clip library, the
// shared samples. Copies are cheap and share the samples. A clip whose name the library
// doesn't know stays unresolved and plays nothing.

#include <memory>
#include <string>
#include <utility>

#include "platform/audio/ClipSamples.h"

namespace klonkeroo {

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::string name, std::shared_ptr<const ClipSamples> samples = nullptr)
      : _name(std::move(name)), _samples(std::move(samples)) {}

  const std::string& Name() const { return _name; }
  // Null while unresolved.
  const ClipSamples* Samples() const { return _samples.get(); }
  const std::shared_ptr<const ClipSamples>& SharedSamples() const { return _samples; }
  bool IsResolved() const { return _samples != nullptr; }
  // No name at all: a field the scene data left unset.
  bool IsUnset() const { return _name.empty(); }

  bool operator==(const AudioClip& other) const { return _name == other._name; }

 private:
  std::string _name;
  std::shared_ptr<const ClipSamples> _samples;
};

}  // namespace klonkeroo
