/*
 * Routes sounds to one process-wide device and clip library, both set by Audio::Use. PlayOneShot
 * hands a resolved clip straight to the device; otherwise it looks the name up through Clip, and
 * when that fails it calls ReportOnce and plays nothing.
 */
#include "platform/audio/Audio.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Debug.h"

namespace klonkeroo {
namespace {

struct AudioState {
  AudioDevice* Device = nullptr;
  const ClipLibrary* Clips = nullptr;
  // A missing clip is usually asked for again and again (every hit, every coin); one report
  // says all there is to say.
  std::set<std::string, std::less<>> Reported;
};

AudioState& State() {
  static AudioState state;
  return state;
}

void ReportOnce(const AudioClip& clip) {
  AudioState& s = State();
  // insert() yields false for a name already present. Unset clips share the empty name, so
  // together they cause one report.
  if (!s.Reported.insert(clip.Name()).second) return;
  if (clip.IsUnset()) {
    Debug::EngineError("audio: a sound was asked for with no clip set");
  } else if (s.Clips == nullptr) {
    Debug::EngineError("audio: no clip library is installed to play \"" + clip.Name() + "\"");
  } else {
    Debug::EngineError("audio: there is no clip named \"" + clip.Name() + "\"");
  }
}

}  // namespace

void Audio::Use(AudioDevice* device, const ClipLibrary* clips) {
  AudioState& s = State();
  s.Device = device;
  s.Clips = clips;
  s.Reported.clear();
}

AudioDevice& Audio::Device() {
  AudioDevice* device = State().Device;
  if (device == nullptr) {
    std::fprintf(stderr, "klonkeroo: a sound was played before any audio device was installed\n");
    std::abort();
  }
  return *device;
}

const ClipLibrary* Audio::Clips() {
  return State().Clips;
}

AudioClip Audio::Clip(std::string_view name) {
  const ClipLibrary* clips = State().Clips;
  // Without a library the name is kept, so the clip can still be resolved once one is installed.
  return clips != nullptr ? clips->Find(name) : AudioClip(std::string(name));
}

void Audio::PlayOneShot(const AudioClip& clip, float volume) {
  // Fetched first, so a missing device aborts even when the clip could not be resolved.
  AudioDevice& device = Device();
  if (clip.IsResolved()) {
    device.PlayOneShot(clip, volume);
    return;
  }
  // Scene data read before the library was installed carries names only.
  const AudioClip resolved = clip.IsUnset() ? clip : Clip(clip.Name());
  // The result is not written back to `clip`, so an unresolved clip is looked up again on each
  // play.
  if (!resolved.IsResolved()) {
    ReportOnce(clip);
    return;
  }
  device.PlayOneShot(resolved, volume);
}

}  // namespace klonkeroo
