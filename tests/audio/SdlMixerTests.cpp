// The speakers device on SDL's dummy driver (no sound card needed), and the session's choice
// of device: the recorder when headless, the mixer in a window (opened beside the set-up, waited
// for by the first sound), the recorder again when no device opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/session/GameSession.h"
#include "platform/session/SpeakersOnTheWay.h"
#include "services/sounds/GameClips.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

// The driver is chosen through the environment, which SDL reads when its audio is opened, so the
// variable must be set before any device or session is created.
class SdlMixer : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  static AudioClip Clip(const std::string& name) { return GameClipLibrary()->Find(name); }

  // The caller owns the device, and destroying it closes it. A failed open is reported here but
  // still returns null, so tests assert on the pointer before using it.
  std::unique_ptr<SdlMixerAudioDevice> OpenDevice(
      int channels = SdlMixerAudioDevice::kDefaultChannels) {
    std::string error;
    auto device = SdlMixerAudioDevice::Open(&error, channels);
    EXPECT_NE(device, nullptr) << error;
    return device;
  }
};

TEST_F(SdlMixer, OpensAndPlaysAOneShotAtItsVolume) {
  auto device = OpenDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->Channels(), 32);
  EXPECT_EQ(device->PlayingChannels(), 0);
  device->PlayOneShot(Clip("cheers_1"), 0.5f);
  EXPECT_EQ(device->PlayingChannels(), 1);
  EXPECT_EQ(device->ClipOn(0), "cheers_1");
  // Channel volume runs from 0 to 128 in SDL_mixer, so 0.5 becomes 64.
  EXPECT_EQ(device->ChannelVolume(0), 64);
}

TEST_F(SdlMixer, OneShotsOverlapOnChannelsOfTheirOwn) {
  auto device = OpenDevice();
  ASSERT_NE(device, nullptr);
  device->PlayOneShot(Clip("cheers_1"), 1.0f);
  device->PlayOneShot(Clip("barrel_explode_1"), 1.0f);
  // Playing a clip that is already sounding takes a new channel with its own volume, 0.25 * 128 =
  // 32, and leaves the first play at 128.
  device->PlayOneShot(Clip("cheers_1"), 0.25f);
  EXPECT_EQ(device->PlayingChannels(), 3);
  EXPECT_EQ(device->ClipOn(0), "cheers_1");
  EXPECT_EQ(device->ClipOn(1), "barrel_explode_1");
  EXPECT_EQ(device->ClipOn(2), "cheers_1");
  EXPECT_EQ(device->ChannelVolume(0), 128);
  EXPECT_EQ(device->ChannelVolume(2), 32);
}

TEST_F(SdlMixer, WhenEveryChannelIsBusyTheOldestSoundGivesWay) {
  // Four channels are few enough to fill. The clips used last at least a second, so none should
  // end and free its channel before the test is done.
  auto device = OpenDevice(4);
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->Channels(), 4);
  for (const char* name : {"cheers_1", "cheers_2", "cheers_3", "barrel_explode_1"})
    device->PlayOneShot(Clip(name), 1.0f);
  // Channel 0 holds the oldest sound, so money_chest replaces it. That makes channel 1 the oldest,
  // and open_skin goes there next: age is counted from the latest play, not from the channel
  // number.
  device->PlayOneShot(Clip("money_chest"), 1.0f);
  EXPECT_EQ(device->PlayingChannels(), 4);
  EXPECT_EQ(device->ClipOn(0), "money_chest");
  EXPECT_EQ(device->ClipOn(1), "cheers_2");
  device->PlayOneShot(Clip("open_skin"), 1.0f);
  EXPECT_EQ(device->ClipOn(1), "open_skin");
  EXPECT_EQ(device->ClipOn(0), "money_chest") << "the newest stays";
}

TEST_F(SdlMixer, VolumeIsHeldToWhatTheMixerCanDo) {
  auto device = OpenDevice();
  ASSERT_NE(device, nullptr);
  device->PlayOneShot(Clip("cheers_1"), 2.0f);
  device->PlayOneShot(Clip("cheers_2"), -1.0f);
  // Volumes are clamped, not refused: 2.0 ends at 128 and -1.0 at 0, and both sounds still take a
  // channel.
  EXPECT_EQ(device->ChannelVolume(0), 128);
  EXPECT_EQ(device->ChannelVolume(1), 0);
}

TEST_F(SdlMixer, AnUnresolvedClipPlaysNothing) {
  auto device = OpenDevice();
  ASSERT_NE(device, nullptr);
  // A clip built from a name alone has no samples, so it must not occupy a channel.
  device->PlayOneShot(AudioClip("nothing"), 1.0f);
  EXPECT_EQ(device->PlayingChannels(), 0);
}

TEST_F(SdlMixer, OnlyOneDeviceIsOpenAtATimeAndClosingFreesIt) {
  auto device = OpenDevice();
  ASSERT_NE(device, nullptr);
  std::string error;
  EXPECT_EQ(SdlMixerAudioDevice::Open(&error), nullptr);
  EXPECT_EQ(error, "an audio device is already open");
  // The first device has to be destroyed before the next open, or that open would be refused like
  // the one above.
  device.reset();
  auto again = OpenDevice();
  ASSERT_NE(again, nullptr);
  again->PlayOneShot(Clip("money_1"), 1.0f);
  EXPECT_EQ(again->PlayingChannels(), 1);
}

// SDL's disk driver writes what reaches the speakers to a file, at the pace of real speakers.
TEST_F(SdlMixer, APlayedClipReachesTheOutputAtItsVolumeOnBothSides) {
  test::TempDirectory out;
  const std::string file = (out.Path() / "speakers.raw").string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  // The file name and the driver must both be in place before OpenDevice. They replace the dummy
  // driver that SetUp chose.
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  const AudioClip clip = Clip("money_1");
  const ClipSamples& samples = *clip.Samples();
  ASSERT_EQ(samples.Channels, 1);
  ASSERT_EQ(samples.SampleRate, SdlMixerAudioDevice::kRate);
  {
    // The inner scope closes the device before the file is read, so that everything written to it
    // is complete.
    auto device = OpenDevice();
    ASSERT_NE(device, nullptr);
    device->PlayOneShot(clip, 0.5f);
    while (device->PlayingChannels() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  unsetenv("SDL_DISKAUDIOFILE");
  std::ifstream raw(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(raw), {}};
  // The output is 16-bit stereo with left and right alternating, so each frame is two values or
  // four bytes.
  std::vector<std::int16_t> heard(bytes.size() / 2);
  std::memcpy(heard.data(), bytes.data(), heard.size() * 2);
  // The clip starts with the first buffer the device asked for after the play.
  std::size_t start = 0;
  while (start < heard.size() && heard[start] == 0) ++start;
  // Leading samples that round to silence cannot be told from the silence before the play, so they
  // are skipped in the source as well. At half volume a 16-bit value of 1 becomes 1 * 64 / 128 =
  // 0, so the match starts at the first value of 2 or more in size.
  std::size_t first = 0;
  while (first < samples.Samples.size() &&
         std::lround(samples.Samples[first] * 32767.0) * 64 / 128 == 0)
    ++first;
  // Checked before the loop, which indexes `heard` without further bounds checks.
  ASSERT_GE(heard.size(), start + 2 * (samples.Frames() - first)) << "the whole clip was heard";
  for (std::size_t i = first; i < samples.Frames(); ++i) {
    // Repeats the mixer's integer arithmetic so the match can be exact: a sample of 0.1 becomes
    // 3277, and 3277 * 64 / 128 is cut to 1638.
    const long expected =
        std::lround(std::clamp(samples.Samples[i], -1.0f, 1.0f) * 32767.0) * 64 / 128;
    // Mono frame i fills two output values: ten frames after `first`, left is at start + 20 and
    // right at start + 21.
    const std::size_t at = start + 2 * (i - first);
    ASSERT_EQ(heard[at], expected) << "left, frame " << i;
    ASSERT_EQ(heard[at + 1], expected) << "right, frame " << i;
  }
}

TEST_F(SdlMixer, ADriverThatCannotOpenGivesAClearError) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string error;
  EXPECT_EQ(SdlMixerAudioDevice::Open(&error), nullptr);
  EXPECT_NE(error.find("audio"), std::string::npos) << error;
  // Going back to a working driver in the same process shows that the failed attempt did not keep
  // the single device slot.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_NE(OpenDevice(), nullptr) << "a failed open leaves nothing behind";
}

class SessionSound : public SdlMixer {
 protected:
  // The session goes first, while the driver variable, the data directory and `_notice`, which its
  // callback writes to, still exist.
  void TearDown() override {
    _session.reset();
    SdlMixer::TearDown();
  }

  void OpenSession(bool headless) {
    // The clip source must be registered before the session opens, since the session takes its
    // clips from it.
    UseSessionClips(&GameClipLibrary);
    SessionOptions options;
    options.Assets = AUDIO_FIXTURES;
    options.DataDirectory = _data.Path().string();
    options.Headless = headless;
    options.EchoLog = false;
    // Messages raised during Open and those that arrive later end in the same string, so a test
    // can check `_notice` at any moment.
    options.LateNotice = [this](const std::string& notice) { _notice += notice; };
    std::string error;
    _session = GameSession::Open(options, &error, &_notice);
    ASSERT_NE(_session, nullptr) << error;
  }

  test::TempDirectory _data;
  std::unique_ptr<GameSession> _session;
  std::string _notice;
};

TEST_F(SessionSound, HeadlessRunsRecordTheGamesSounds) {
  OpenSession(true);
  // Casting a pointer gives null for another device type, where casting the reference would throw.
  EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(&Audio::Device()), nullptr);
  ASSERT_NE(Audio::Clips(), nullptr);
  EXPECT_EQ(Audio::Clips()->Names(), GameClipLibrary()->Names());
  Audio::PlayOneShot(Audio::Clip("money_2"), 0.5f);
  const auto sounds = _session->Events().OfType("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*sounds[0].Find("name")), "money_2");
  EXPECT_TRUE(_notice.empty()) << _notice;
}

TEST_F(SessionSound, AWindowedSessionPlaysThroughTheMixer) {
  OpenSession(false);
  auto* speakers = dynamic_cast<SpeakersOnTheWay*>(&Audio::Device());
  ASSERT_NE(speakers, nullptr);
  Audio::PlayOneShot(Audio::Clip("cheers_3"), 1.0f);
  // Arrived gives the real device behind the stand-by one, so the channel count can be read from
  // the mixer itself.
  auto* mixer = dynamic_cast<SdlMixerAudioDevice*>(&speakers->Arrived());
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->PlayingChannels(), 1);
  // The mixer leaves no sound events, so an empty list shows that the play did not also go to a
  // recorder.
  EXPECT_TRUE(_session->Events().OfType("sound").empty());
  _session.reset();
  EXPECT_EQ(Audio::Clips(), nullptr) << "the session takes its audio with it";
  // Only one device can be open at a time, so this open succeeds only if the session has released
  // its own.
  EXPECT_NE(OpenDevice(), nullptr) << "and closes the device";
}

TEST_F(SessionSound, WithoutAnAudioDeviceTheSessionFallsBackToRecordingAndSaysSo) {
  // Must precede OpenSession, because the device is opened from there.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  OpenSession(false);
  EXPECT_TRUE(_notice.empty()) << "the session does not wait for the speakers: " << _notice;
  // The first sound waits for the outcome of the opening. It is not lost when that fails: the
  // recorder that takes over logs it.
  Audio::PlayOneShot(Audio::Clip("money_2"), 1.0f);
  EXPECT_EQ(_session->Events().OfType("sound").size(), 1u);
  auto* speakers = dynamic_cast<SpeakersOnTheWay*>(&Audio::Device());
  ASSERT_NE(speakers, nullptr);
  EXPECT_NE(dynamic_cast<RecordingAudioDevice*>(&speakers->Arrived()), nullptr);
  // Checked last, because the notice comes through the late callback once the opening has failed,
  // not from Open.
  EXPECT_NE(_notice.find("there is no sound"), std::string::npos) << _notice;
}

}  // namespace
}  // namespace klonkeroo::test
