#pragma once
// A clip as scene data sees it: a name and, once resolved against the clip library, the
// shared samples. Copies are cheap and share the samples. A clip whose name the library
// doesn't know stays unresolved and plays nothing.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/audio/ClipSamples.h"

namespace klonkeroo {

// The samples of a clip, ready or made the first time they are asked for: a headless run never
// hears its clips, and a windowed one should not wait for all of them before its first frame.
class ClipSource {
 public:
  explicit ClipSource(ClipSamples ready) : _samples(std::move(ready)) {
    std::call_once(_made, [] {});
  }
  explicit ClipSource(std::function<ClipSamples()> make) : _make(std::move(make)) {}

  const ClipSamples& Samples() const {
    std::call_once(_made, [this] {
      _samples = _make();
      _make = nullptr;
    });
    return _samples;
  }

 private:
  mutable std::once_flag _made;
  mutable std::function<ClipSamples()> _make;
  mutable ClipSamples _samples;
};

class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::string name, std::shared_ptr<const ClipSource> source = nullptr)
      : _name(std::move(name)), _source(std::move(source)) {}

  const std::string& Name() const { return _name; }
  // Null while unresolved; made now if the library had not made them yet.
  const ClipSamples* Samples() const { return _source ? &_source->Samples() : nullptr; }
  // The samples, keeping their source alive.
  std::shared_ptr<const ClipSamples> SharedSamples() const {
    return _source ? std::shared_ptr<const ClipSamples>(_source, &_source->Samples()) : nullptr;
  }
  bool IsResolved() const { return _source != nullptr; }
  // No name at all: a field the scene data left unset.
  bool IsUnset() const { return _name.empty(); }

  bool operator==(const AudioClip& other) const { return _name == other._name; }

 private:
  std::string _name;
  std::shared_ptr<const ClipSource> _source;
};

}  // namespace klonkeroo
