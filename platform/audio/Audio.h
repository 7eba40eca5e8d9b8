#pragma once
// Where game code's sounds go: the installed device and clip library. The session installs
// the SDL mixer device in a window and a recorder in headless runs; tests install their own.

#include <string_view>

#include "platform/audio/AudioClip.h"

namespace klonkeroo {

class AudioDevice;
class ClipLibrary;

class Audio {
 public:
  // Not owned; install nulls before destroying them. Installing starts a fresh record of
  // which missing clips were already reported.
  static void Use(AudioDevice* device, const ClipLibrary* clips);
  // Playing before any device is installed is a programming error: it aborts with a message.
  static AudioDevice& Device();
  static const ClipLibrary* Clips();

  // The library's clip of that name; unresolved when there is no library or no such clip.
  static AudioClip Clip(std::string_view name);
  // Plays a resolved clip (resolving it now if it wasn't). A clip that cannot be resolved
  // plays nothing and is reported as an engine error, once per name.
  static void PlayOneShot(const AudioClip& clip, float volume);
};

}  // namespace klonkeroo
