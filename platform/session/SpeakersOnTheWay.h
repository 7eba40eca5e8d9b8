#pragma once
// The speakers of a window, opened on a thread of their own: the sound server's handshake can
// take a tenth of a second, which neither the session's set-up nor the first frame waits for.
// The first sound waits for them (the boot screen plays none). Without speakers the sounds are
// recorded in the event log instead, and the player is told once, when that is known.
// The window is made before the session, so the main thread makes no SDL_Init call meanwhile:
// it draws and pumps events, which SDL's audio set-up leaves alone.

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace klonkeroo {

class EventLog;
class SdlMixerAudioDevice;

class SpeakersOnTheWay final : public AudioDevice {
 public:
  using Tell = std::function<void(const std::string&)>;
  // Starts opening them; `tell` hears why there is no sound, if there is none.
  explicit SpeakersOnTheWay(Tell tell);
  // Waits for an opening still under way: SDL must be left alone before the window closes.
  ~SpeakersOnTheWay() override;
  SpeakersOnTheWay(const SpeakersOnTheWay&) = delete;
  SpeakersOnTheWay& operator=(const SpeakersOnTheWay&) = delete;

  // Where the sounds are recorded if there are no speakers; set before the first sound.
  void RecordInto(EventLog& events) { _events = &events; }

  void PlayOneShot(const AudioClip& clip, float volume) override;
  // The speakers, or the recorder standing in for them, once the opening has ended.
  AudioDevice& Arrived();
  // Takes them if the opening has ended, without waiting (so the player hears of no sound soon).
  void ArriveIfOpened();

 private:
  EventLog* _events = nullptr;
  Tell _tell;
  std::string _problem;  // before the future: the opening writes it until the future is done
  std::future<std::unique_ptr<SdlMixerAudioDevice>> _opening;
  std::unique_ptr<AudioDevice> _device;
};

}  // namespace klonkeroo
