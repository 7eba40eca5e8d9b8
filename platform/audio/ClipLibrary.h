#pragma once
// Every clip of the game by name, filled once at start-up (the samples may be made later). Scene
// data names clips; the library turns the names into shared samples.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSamples.h"

namespace klonkeroo {

class ClipLibrary {
 public:
  // A second clip of the same name replaces the first.
  void Add(std::string name, ClipSamples samples);
  // A clip whose samples `make` gives the first time they are needed.
  void AddMadeOnUse(std::string name, std::function<ClipSamples()> make);
  // The resolved clip, or an unresolved one carrying the name when there is none.
  AudioClip Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return _clips.find(name) != _clips.end(); }
  // In name order.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return _clips.size(); }

 private:
  std::map<std::string, std::shared_ptr<const ClipSource>, std::less<>> _clips;
};

}  // namespace klonkeroo
