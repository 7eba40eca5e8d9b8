#include "platform/audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace klonkeroo {

namespace {

bool gOpen = false;  // SDL_mixer has one output per process

// Interleaved stereo 16-bit at the device rate; linear interpolation for a clip made at
// another rate (all of the game's clips are made at the device rate).
std::vector<std::int16_t> ToDeviceFormat(const ClipSamples& clip, int rate) {
  const std::size_t frames = clip.Frames();
  if (frames == 0 || clip.SampleRate <= 0) return {};
  const double step = static_cast<double>(clip.SampleRate) / rate;
  const std::size_t outFrames = static_cast<std::size_t>(std::floor((frames - 1) / step)) + 1;
  std::vector<std::int16_t> out(outFrames * 2);
  const auto channels = static_cast<std::size_t>(clip.Channels);
  auto at = [&](std::size_t frame, std::size_t side) {
    return clip.Samples[frame * channels + std::min(side, channels - 1)];
  };
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const auto frame = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(frame);
    const std::size_t next = std::min(frame + 1, frames - 1);
    for (std::size_t side = 0; side < 2; ++side) {
      const double v = at(frame, side) * (1.0 - frac) + at(next, side) * frac;
      out[i * 2 + side] =
          static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    }
  }
  return out;
}

}  // namespace

struct SdlMixerAudioDevice::Impl {
  struct Converted {
    std::shared_ptr<const ClipSamples> Source;  // keeps the key's address from being reused
    std::vector<std::int16_t> Data;
    Mix_Chunk* Chunk = nullptr;
  };
  struct Voice {
    std::string Clip;
    std::uint64_t Started = 0;
  };

  int Rate = kRate;
  std::map<const ClipSamples*, Converted> Chunks;
  std::vector<Voice> Voices;
  std::uint64_t Serial = 0;

  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto it = Chunks.find(clip.Samples());
    if (it != Chunks.end()) return it->second.Chunk;
    Converted converted;
    converted.Source = clip.SharedSamples();
    converted.Data = ToDeviceFormat(*clip.Samples(), Rate);
    if (converted.Data.empty()) return nullptr;
    // The chunk points into Data, which the map entry owns; moving the vector keeps its buffer.
    auto& entry = Chunks.emplace(clip.Samples(), std::move(converted)).first->second;
    entry.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry.Data.data()),
                                    static_cast<Uint32>(entry.Data.size() * sizeof(std::int16_t)));
    return entry.Chunk;
  }

  int FreeOrOldestChannel() {
    int oldest = 0;
    for (int i = 0; i < static_cast<int>(Voices.size()); ++i) {
      if (Mix_Playing(i) == 0) return i;
      if (Voices[static_cast<std::size_t>(i)].Started <
          Voices[static_cast<std::size_t>(oldest)].Started) {
        oldest = i;
      }
    }
    Mix_HaltChannel(oldest);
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
  // No format changes allowed: SDL converts for the hardware, so chunks can be made once in
  // exactly this format.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    *error = std::string("cannot open an audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  int rate = 0, outChannels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &outChannels) != 0) impl->Rate = rate;
  const int allocated = Mix_AllocateChannels(std::max(1, channels));
  impl->Voices.resize(static_cast<std::size_t>(allocated));
  gOpen = true;
  return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

void SdlMixerAudioDevice::ForgetThreadState() {
  SDL_TLSCleanup();
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [samples, converted] : _impl->Chunks) Mix_FreeChunk(converted.Chunk);
  _impl->Chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

void SdlMixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
  if (!clip.IsResolved()) return;
  Mix_Chunk* chunk = _impl->ChunkFor(clip);
  if (chunk == nullptr) return;
  const int channel = _impl->FreeOrOldestChannel();
  // The volume goes on before the chunk starts, so no sample slips out at the old level.
  Mix_Volume(channel,
             static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) return;
  Impl::Voice& voice = _impl->Voices[static_cast<std::size_t>(channel)];
  voice.Clip = clip.Name();
  voice.Started = ++_impl->Serial;
}

int SdlMixerAudioDevice::Channels() const {
  return static_cast<int>(_impl->Voices.size());
}

int SdlMixerAudioDevice::PlayingChannels() const {
  return Mix_Playing(-1);
}

std::string SdlMixerAudioDevice::ClipOn(int channel) const {
  if (channel < 0 || channel >= Channels() || Mix_Playing(channel) == 0) return {};
  return _impl->Voices[static_cast<std::size_t>(channel)].Clip;
}

int SdlMixerAudioDevice::ChannelVolume(int channel) const {
  if (channel < 0 || channel >= Channels()) return 0;
  return Mix_Volume(channel, -1);
}

}  // namespace klonkeroo
