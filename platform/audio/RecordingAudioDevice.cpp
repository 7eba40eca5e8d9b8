/*
 * Turns one-shots into entries of an event log that must outlive the device.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "platform/events/EventLog.h"

namespace klonkeroo {

void RecordingAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
  // Widening keeps float rounding: 0.1f becomes about 0.1000000015.
  _events.Record("sound", {{"name", clip.Name()}, {"volume", static_cast<double>(volume)}});
}

}  // namespace klonkeroo
