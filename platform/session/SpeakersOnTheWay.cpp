/*
 * Acts as the audio device while the real one opens on another thread. Playing a sound and polling
 * both end in Arrived, which settles once on speakers or recorder.
 */
#include "platform/session/SpeakersOnTheWay.h"

#include <chrono>
#include <utility>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlMixerAudioDevice.h"

namespace klonkeroo {

SpeakersOnTheWay::SpeakersOnTheWay(Tell tell) : _tell(std::move(tell)) {
  // The async policy forces a thread; a deferred task would never be "ready" for ArriveIfOpened.
  _opening = std::async(std::launch::async, [this] {
    auto speakers = SdlMixerAudioDevice::Open(&_problem);
    SdlMixerAudioDevice::ForgetThreadState();
    return speakers;
  });
}

SpeakersOnTheWay::~SpeakersOnTheWay() {
  if (_opening.valid()) _opening.wait();
}

void SpeakersOnTheWay::PlayOneShot(const AudioClip& clip, float volume) {
  Arrived().PlayOneShot(clip, volume);
}

void SpeakersOnTheWay::ArriveIfOpened() {
  // Testing _device first matters: get() leaves the future without a state to wait on.
  if (!_device && _opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    Arrived();
}

AudioDevice& SpeakersOnTheWay::Arrived() {
  if (_device) return *_device;
  // Blocks until the opening ends, after which _problem is no longer being written.
  _device = _opening.get();
  if (!_device) {
    _device = std::make_unique<RecordingAudioDevice>(*_events);
    if (_tell) _tell("there is no sound: " + _problem + "; sounds are only recorded");
  }
  return *_device;
}

}  // namespace klonkeroo
