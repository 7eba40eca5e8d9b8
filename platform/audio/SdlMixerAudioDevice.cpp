/*
 * Mixes one-shots in software into a single SDL output. PlayOneShot converts a clip or finds its
 * earlier conversion, picks a channel and points it at the data; from then on SDL's thread runs
 * MixChannels, which reads and advances the channels. Once the device runs, both threads share
 * Channels under the device lock, while Chunks and Voices have no lock and belong to the calling
 * thread. Converted data has to stay in place until the device is closed.
 */
#include "platform/audio/SdlMixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace klonkeroo {

namespace {

bool gOpen = false;  // the game has one output per process
constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;

// Interleaved stereo 16-bit at the device rate; linear interpolation for a clip made at
// another rate (all of the game's clips are made at the device rate).
std::vector<std::int16_t> ToDeviceFormat(const ClipSamples& clip, int rate) {
  const std::size_t frames = clip.Frames();
  if (frames == 0 || clip.SampleRate <= 0) return {};
  // Step is the number of source frames per output frame: 100 frames at 22050 Hz played at 44100
  // give a step of 0.5 and floor(99 / 0.5) + 1 = 199 output frames, the last one exactly on source
  // frame 99.
  const double step = static_cast<double>(clip.SampleRate) / rate;
  const std::size_t outFrames = static_cast<std::size_t>(std::floor((frames - 1) / step)) + 1;
  std::vector<std::int16_t> out(outFrames * 2);
  const auto channels = static_cast<std::size_t>(clip.Channels);
  auto at = [&](std::size_t frame, std::size_t side) {
    // A mono clip has only side 0, so the right side reads it again; channels beyond the second
    // are not read.
    return clip.Samples[frame * channels + std::min(side, channels - 1)];
  };
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const auto frame = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(frame);
    // The last frame has no successor, so it is blended with itself.
    const std::size_t next = std::min(frame + 1, frames - 1);
    for (std::size_t side = 0; side < 2; ++side) {
      const double v = at(frame, side) * (1.0 - frac) + at(next, side) * frac;
      out[i * 2 + side] =
          static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
  }
  return out;
}

// One mixing channel: a converted clip playing from `Position` at `Volume` (0 to 128). The
// output thread reads and advances it under the device's lock.
struct Channel {
  const std::int16_t* Data = nullptr;
  std::size_t Samples = 0;
  std::size_t Position = 0;
  int Volume = kMaxVolume;
  bool Playing() const { return Data != nullptr && Position < Samples; }
};

// SDL's output thread: silence, then every playing channel added at its volume, clamped.
void MixChannels(void* user, Uint8* stream, int bytes) {
  auto& channels = *static_cast<std::vector<Channel>*>(user);
  SDL_memset(stream, 0, static_cast<std::size_t>(bytes));
  // Counts single samples, not frames: 4096 bytes hold 2048 samples, which is 1024 stereo frames.
  const std::size_t wanted = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  for (Channel& channel : channels) {
    if (!channel.Playing()) continue;
    // A clip that ends within this buffer adds only what it has left; the rest of the buffer keeps
    // what the other channels add.
    const std::size_t samples = std::min(wanted, channel.Samples - channel.Position);
    SDL_MixAudioFormat(stream, reinterpret_cast<const Uint8*>(channel.Data + channel.Position),
                       AUDIO_S16SYS, static_cast<Uint32>(samples * sizeof(std::int16_t)),
                       channel.Volume);
    channel.Position += samples;
  }
}

}  // namespace

struct SdlMixerAudioDevice::Impl {
  struct Converted {
    std::shared_ptr<const ClipSamples> Source;  // keeps the key's address from being reused
    std::vector<std::int16_t> Data;
  };
  struct Voice {
    std::string Clip;
    std::uint64_t Started = 0;
  };

  SDL_AudioDeviceID Device = 0;
  int Rate = kRate;
  // A map keeps its entries in place as it grows, so a channel's pointer into Data stays valid
  // when later clips are added.
  std::map<const ClipSamples*, Converted> Chunks;
  std::vector<Channel> Channels;  // read by the output thread: changed only under the lock
  std::vector<Voice> Voices;
  std::uint64_t Serial = 0;

  const std::vector<std::int16_t>* ChunkFor(const AudioClip& clip) {
    auto it = Chunks.find(clip.Samples());
    if (it != Chunks.end()) return &it->second.Data;
    Converted converted;
    converted.Source = clip.SharedSamples();
    converted.Data = ToDeviceFormat(*clip.Samples(), Rate);
    // An empty conversion is not stored; PlayOneShot takes the null as nothing to play.
    if (converted.Data.empty()) return nullptr;
    return &Chunks.emplace(clip.Samples(), std::move(converted)).first->second.Data;
  }

  bool Playing(int channel) {
    SDL_LockAudioDevice(Device);
    const bool playing = Channels[static_cast<std::size_t>(channel)].Playing();
    SDL_UnlockAudioDevice(Device);
    return playing;
  }

  int FreeOrOldestChannel() {
    int oldest = 0;
    for (int i = 0; i < static_cast<int>(Voices.size()); ++i) {
      // A free channel wins at once; otherwise the lowest Started does: with 5, 3 and 9 all
      // playing, channel 1 is returned and its clip is cut off.
      if (!Playing(i)) return i;
      if (Voices[static_cast<std::size_t>(i)].Started <
          Voices[static_cast<std::size_t>(oldest)].Started) {
        oldest = i;
      }
    }
    return oldest;
  }
};

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(std::string* error, int channels) {
  if (gOpen) {
    *error = "an audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // Sized once, before the output starts: the callback holds this vector's address. It lives in
  // the heap-held Impl, so moving the unique_ptr leaves it where it is.
  impl->Channels.resize(static_cast<std::size_t>(std::max(1, channels)));
  impl->Voices.resize(impl->Channels.size());
  // No format changes allowed: SDL converts for the hardware, so chunks can be made once in
  // exactly this format.
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = MixChannels;
  wanted.userdata = &impl->Channels;
  SDL_AudioSpec got{};
  impl->Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (impl->Device == 0) {
    *error = std::string("cannot open an audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  impl->Rate = got.freq;
  // SDL opens a device paused, so the callback first runs after this.
  SDL_PauseAudioDevice(impl->Device, 0);
  gOpen = true;
  return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

void SdlMixerAudioDevice::ForgetThreadState() {
  SDL_TLSCleanup();
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  // Closing stops the output thread before the clips it reads go.
  SDL_CloseAudioDevice(_impl->Device);
  _impl->Chunks.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

void SdlMixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
  if (!clip.IsResolved()) return;
  const std::vector<std::int16_t>* chunk = _impl->ChunkFor(clip);
  if (chunk == nullptr) return;
  const int channel = _impl->FreeOrOldestChannel();
  // A channel found free stays free until here, since the output thread only moves positions
  // forward. The four fields change together under the lock, so the mixer can't pair new data with
  // an old length.
  SDL_LockAudioDevice(_impl->Device);
  Channel& playing = _impl->Channels[static_cast<std::size_t>(channel)];
  playing.Data = chunk->data();
  playing.Samples = chunk->size();
  playing.Position = 0;
  // A volume of 0.5 becomes 64 of 128.
  playing.Volume = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMaxVolume));
  SDL_UnlockAudioDevice(_impl->Device);
  Impl::Voice& voice = _impl->Voices[static_cast<std::size_t>(channel)];
  voice.Clip = clip.Name();
  voice.Started = ++_impl->Serial;
}

int SdlMixerAudioDevice::Channels() const {
  return static_cast<int>(_impl->Voices.size());
}

int SdlMixerAudioDevice::PlayingChannels() const {
  int playing = 0;
  // Each channel is locked on its own, so clips may end during the count.
  for (int i = 0; i < Channels(); ++i) playing += _impl->Playing(i) ? 1 : 0;
  return playing;
}

std::string SdlMixerAudioDevice::ClipOn(int channel) const {
  if (channel < 0 || channel >= Channels() || !_impl->Playing(channel)) return {};
  return _impl->Voices[static_cast<std::size_t>(channel)].Clip;
}

int SdlMixerAudioDevice::ChannelVolume(int channel) const {
  if (channel < 0 || channel >= Channels()) return 0;
  SDL_LockAudioDevice(_impl->Device);
  // Holds the last volume set, even after the clip has ended.
  const int volume = _impl->Channels[static_cast<std::size_t>(channel)].Volume;
  SDL_UnlockAudioDevice(_impl->Device);
  return volume;
}

}  // namespace klonkeroo
