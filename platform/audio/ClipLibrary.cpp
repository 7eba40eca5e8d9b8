/*
 * Keeps one shared ClipSource per name, built from finished samples or from a function that makes
 * them, and hands it to the AudioClip that Find returns.
 */
#include "platform/audio/ClipLibrary.h"

#include <utility>

namespace klonkeroo {

void ClipLibrary::Add(std::string name, ClipSamples samples) {
  _clips.insert_or_assign(std::move(name), std::make_shared<const ClipSource>(std::move(samples)));
}

void ClipLibrary::AddMadeOnUse(std::string name, std::function<ClipSamples()> make) {
  _clips.insert_or_assign(std::move(name), std::make_shared<const ClipSource>(std::move(make)));
}

AudioClip ClipLibrary::Find(std::string_view name) const {
  // The map's std::less<> compares with a string_view directly, so no string is built for a
  // lookup.
  auto it = _clips.find(name);
  if (it == _clips.end()) return AudioClip(std::string(name));
  return AudioClip(it->first, it->second);
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(_clips.size());
  for (const auto& [name, samples] : _clips) names.push_back(name);
  return names;
}

}  // namespace klonkeroo
