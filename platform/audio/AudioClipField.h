#pragma once
// Lets components hold AudioClip (and arrays of them) as registered fields: scene files and
// the report carry the clip's name, and a name read from a file is resolved against the
// installed clip library straight away (or at the first play, when none is installed yet).

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/scenes/FieldTraits.h"

namespace klonkeroo {

template <>
struct ScalarTraits<AudioClip> {
  static constexpr FieldKind Kind = FieldKind::String;
  using Element = AudioClip;
  static FieldValue ToValue(const AudioClip& clip) { return FieldValue(clip.Name()); }
  static bool FromValue(AudioClip& clip, const FieldValue& v) {
    const auto* name = std::get_if<std::string>(&v);
    if (name == nullptr) return false;
    clip = Audio::Clip(*name);
    return true;
  }
};

}  // namespace klonkeroo
