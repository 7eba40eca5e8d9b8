#pragma once
// The speakers, through SDL's audio device and a mixer of the game's own (the game plays only
// clips it made, so a codec library would only cost loading time and memory): every one-shot
// gets a mixing channel of its own, so sounds overlap; when all channels are busy the one that
// started longest ago gives way. Clips are converted to the device's format on their first play
// and kept.

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace klonkeroo {

class SdlMixerAudioDevice final : public AudioDevice {
 public:
  static constexpr int kDefaultChannels = 32;
  static constexpr int kRate = 44100;

  // Opens the default output (SDL_AUDIODRIVER picks the driver). Null, with `error` saying
  // why, when no device opens; only one can be open at a time.
  static std::unique_ptr<SdlMixerAudioDevice> Open(std::string* error,
                                                   int channels = kDefaultChannels);
  // Frees what SDL keeps for the calling thread (its error text and the like): a thread of the
  // game's own that opened the device calls it before it ends, or that memory is lost.
  static void ForgetThreadState();
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  // `volume` is clamped to 0..1: the mixer cannot play louder than the clip itself.
  void PlayOneShot(const AudioClip& clip, float volume) override;

  int Channels() const;
  int PlayingChannels() const;
  // The name of the clip a channel is playing; empty when the channel is idle.
  std::string ClipOn(int channel) const;
  // Mixer volume of a channel, 0 to 128.
  int ChannelVolume(int channel) const;

 private:
  struct Impl;
  explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace klonkeroo
