// From an AudioSource to a device: the recorder's events, the facade's resolving and its
// reports of missing clips, and the source's volume.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo::test {
namespace {

// Four samples are enough, since these tests look at recorded events and sample counts and not at
// the sound itself. Only the samples are set; the rest keeps its defaults.
ClipSamples Beep() {
  ClipSamples samples;
  samples.Samples = {0.0f, 0.5f, -0.5f, 0.0f};
  return samples;
}

// Installs a recorder and a two-clip library behind the static Audio facade, so a test plays
// through the real path and reads the result back as engine events.
class Playback : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioTypes();
    _library.Add("beep", Beep());
    _library.Add("boop", Beep());
    Audio::Use(&_recorder, &_library);
  }
  // The facade was given pointers to members of this fixture, so they are taken out before the
  // members are destroyed.
  void TearDown() override { Audio::Use(nullptr, nullptr); }

  std::vector<RecordedEvent> Sounds() { return _engine.Events().OfType("sound"); }
  std::vector<RecordedEvent> Errors() { return _engine.Events().OfType("error"); }
  AudioSource& NewSource(float volume) {
    AudioSource& source = _engine.GetWorld().CreateObject("Speaker").AddComponent<AudioSource>();
    source.Volume = volume;
    return source;
  }

  Engine _engine{AUDIO_FIXTURES};
  // Writes into the engine's event log, so it has to be declared after `_engine`, which is then
  // built first and destroyed last.
  RecordingAudioDevice _recorder{_engine.Events()};
  ClipLibrary _library;
};

// Expects the field to be there: call it only on sound events, as a missing field would be
// dereferenced unchecked.
std::string NameOf(const RecordedEvent& e) {
  return std::get<std::string>(*e.Find("name"));
}
double VolumeOf(const RecordedEvent& e) {
  return std::get<double>(*e.Find("volume"));
}

TEST_F(Playback, TheRecorderLogsEachOneShotAsASoundEventInItsFrame) {
  // The clock is set by hand because no frames are run here; the recorder's events take their
  // frame number from it.
  _engine.Events().SetClock(5, 0.25);
  Audio::PlayOneShot(_library.Find("beep"), 0.5f);
  _engine.Events().SetClock(6, 0.3);
  Audio::PlayOneShot(_library.Find("boop"), 1.0f);
  Audio::PlayOneShot(_library.Find("beep"), 0.25f);
  const auto sounds = Sounds();
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].Frame, 5);
  EXPECT_EQ(NameOf(sounds[0]), "beep");
  EXPECT_DOUBLE_EQ(VolumeOf(sounds[0]), 0.5);
  EXPECT_EQ(sounds[1].Frame, 6);
  EXPECT_EQ(NameOf(sounds[1]), "boop");
  EXPECT_EQ(sounds[2].Frame, 6) << "a second sound in the same frame is recorded too";
  EXPECT_DOUBLE_EQ(VolumeOf(sounds[2]), 0.25);
  // A sound event carries its name and volume and nothing more; the frame is kept beside the
  // fields.
  EXPECT_EQ(sounds[0].Fields.size(), 2u);
}

TEST_F(Playback, AClipNamedBeforeTheLibraryCameIsResolvedWhenPlayed) {
  // Without a library the facade can only hand out a clip that knows its name, so the samples must
  // be looked up at play time.
  Audio::Use(&_recorder, nullptr);
  const AudioClip early = Audio::Clip("beep");
  EXPECT_FALSE(early.IsResolved());
  Audio::Use(&_recorder, &_library);
  Audio::PlayOneShot(early, 1.0f);
  ASSERT_EQ(Sounds().size(), 1u);
  EXPECT_TRUE(Audio::Clip("beep").IsResolved());
  EXPECT_EQ(Audio::Clips(), &_library);
}

// Six plays give three errors: one for the three of "nope", one for "other", and one for the two
// clips with no name at all. The errors keep the order in which the names were first played.
TEST_F(Playback, AMissingClipPlaysNothingAndIsReportedOncePerName) {
  for (int i = 0; i < 3; ++i) Audio::PlayOneShot(Audio::Clip("nope"), 1.0f);
  Audio::PlayOneShot(AudioClip("other"), 1.0f);
  Audio::PlayOneShot(AudioClip(), 1.0f);
  Audio::PlayOneShot(AudioClip(), 1.0f);
  EXPECT_TRUE(Sounds().empty());
  const auto errors = Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(std::get<std::string>(*errors[0].Find("text")).find("\"nope\""), std::string::npos);
  EXPECT_NE(std::get<std::string>(*errors[1].Find("text")).find("\"other\""), std::string::npos);
  EXPECT_NE(std::get<std::string>(*errors[2].Find("text")).find("no clip set"), std::string::npos);
}

TEST_F(Playback, InstallingAgainStartsAFreshRecordOfReports) {
  Audio::PlayOneShot(AudioClip("nope"), 1.0f);
  // The same recorder and library are installed again, so it is the call itself that forgets which
  // names were reported. Without it the second play would add no error.
  Audio::Use(&_recorder, &_library);
  Audio::PlayOneShot(AudioClip("nope"), 1.0f);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST(PlaybackWithoutDevice, PlayingBeforeAnyDeviceIsInstalledAborts) {
  // This style runs the test afresh in a new process for the death check, instead of carrying on
  // from a fork of this one, which may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The facade is static and may still be set by an earlier test in the process, so the state
  // without a device is made explicitly.
  Audio::Use(nullptr, nullptr);
  EXPECT_DEATH(Audio::PlayOneShot(AudioClip("beep"), 1.0f),
               "before any audio device was installed");
}

// One row: the source's own volume, the scale passed to the play call, and the volume the recorder
// should log.
struct VolumeCase {
  float Volume;
  float Scale;
  double Played;
};

class SourceVolume : public Playback, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SourceVolume, PlaysAtTheSourceVolumeTimesTheScale) {
  NewSource(GetParam().Volume).PlayOneShot(_library.Find("beep"), GetParam().Scale);
  const auto sounds = Sounds();
  // Holds for the silent rows too: a volume of 0 still reaches the device and is logged as one
  // event.
  ASSERT_EQ(sounds.size(), 1u);
  // The product is made of floats, and 0.5 times 0.7 is not exactly the double 0.35, hence the
  // tolerance.
  EXPECT_NEAR(VolumeOf(sounds[0]), GetParam().Played, 1e-6);
}

// The row 1.5 with 0.5 shows that the source volume is limited before scaling: 1 times 0.5 is 0.5,
// where the raw product would be 0.75. A scale above 1 is allowed, as 0.25 times 2 shows.
INSTANTIATE_TEST_SUITE_P(
    Volumes, SourceVolume,
    ::testing::Values(VolumeCase{1.0f, 1.0f, 1.0}, VolumeCase{0.5f, 0.7f, 0.35},
                      VolumeCase{0.25f, 2.0f, 0.5}, VolumeCase{0.8f, 0.0f, 0.0},
                      // base volume outside 0..1 is held to it; a negative scale is silence
                      VolumeCase{1.5f, 0.5f, 0.5}, VolumeCase{-0.5f, 1.0f, 0.0},
                      VolumeCase{1.0f, -1.0f, 0.0}));

// The second play neither replaces nor drops the first: both are logged, each at 0.5 times the
// default scale.
TEST_F(Playback, OneShotsOnOneSourceOverlapAndTheDefaultScaleIsOne) {
  AudioSource& source = NewSource(0.5f);
  source.PlayOneShot(_library.Find("beep"));
  source.PlayOneShot(_library.Find("boop"));
  const auto sounds = Sounds();
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_DOUBLE_EQ(VolumeOf(sounds[0]), 0.5);
  EXPECT_EQ(NameOf(sounds[1]), "boop");
}

TEST_F(Playback, ADisabledSourceOrOneOnAnInactiveObjectIsSilent) {
  AudioSource& disabled = NewSource(1.0f);
  disabled.SetEnabled(false);
  disabled.PlayOneShot(_library.Find("beep"));
  AudioSource& hidden = NewSource(1.0f);
  hidden.GetGameObject().SetActive(false);
  hidden.PlayOneShot(_library.Find("beep"));
  EXPECT_TRUE(Sounds().empty());
  // Waking the object shows that its inactivity was what silenced the source. The single sound at
  // the end also shows that the earlier play was dropped, not kept for later.
  hidden.GetGameObject().SetActive(true);
  hidden.PlayOneShot(_library.Find("beep"));
  EXPECT_EQ(Sounds().size(), 1u);
}

// The fixture registers the types before every test that uses it, all into one global registry, so
// repeated calls must leave a single usable entry.
TEST(AudioTypes, RegisteringTwiceIsHarmlessAndVolumeIsSceneData) {
  RegisterAudioTypes();
  RegisterAudioTypes();
  const ComponentType* type = TypeRegistry::Global().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  // Exactly one field is expected, so a new field on AudioSource has to be added here as well.
  ASSERT_EQ(type->Fields.size(), 1u);
  const FieldInfo* volume = type->FindField("Volume");
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->Kind, FieldKind::Float);
  EXPECT_EQ(volume->Access, FieldAccess::SceneData);
  EXPECT_NE(type->Create, nullptr);
}

TEST(ClipLibrary, FindsByNameAndListsNamesInOrder) {
  ClipLibrary library;
  library.Add("b", Beep());
  library.Add("a", Beep());
  ClipSamples longer = Beep();
  longer.Samples.resize(10);
  // Ten samples against the four of the first "b", so the count tells which of the two was kept.
  // The size stays at 2.
  library.Add("b", longer);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(library.Size(), 2u);
  EXPECT_TRUE(library.Contains("a"));
  EXPECT_EQ(library.Find("b").Samples()->Samples.size(), 10u)
      << "a second clip of a name replaces the first";
  // An unknown name gives back a clip that keeps the name but has no samples, which is what lets
  // the facade name it in its report.
  const AudioClip missing = library.Find("c");
  EXPECT_EQ(missing.Name(), "c");
  EXPECT_FALSE(missing.IsResolved());
  // Compares the pointers, not the contents: two lookups must lead to the same buffer.
  EXPECT_EQ(library.Find("a").SharedSamples(), library.Find("a").SharedSamples())
      << "copies share samples";
  // Beep sets no sample rate, so this also pins the default of 44100 per second: 10 samples last
  // about 0.23 ms.
  EXPECT_NEAR(library.Find("b").Samples()->Seconds(), 10.0 / 44100.0, 1e-12);
}

}  // namespace
}  // namespace klonkeroo::test
