#pragma once
// The device of headless runs and tests: plays nothing and records every one-shot as a
// `sound` event {name, volume}, so a report shows what the player would have heard.

#include "platform/audio/AudioDevice.h"

namespace klonkeroo {

class EventLog;

class RecordingAudioDevice final : public AudioDevice {
 public:
  explicit RecordingAudioDevice(EventLog& events) : _events(events) {}
  void PlayOneShot(const AudioClip& clip, float volume) override;

 private:
  EventLog& _events;
};

}  // namespace klonkeroo
