// Clips as scene data: names in files, resolved against the library, copied by Instantiate
// and shown by name in the report.

#include <gtest/gtest.h>

#include "ClipHolder.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/FieldJson.h"

namespace klonkeroo::test {
namespace {

// The fixture leaves the library uninstalled, so each test decides whether Audio::Use comes before
// or after Load, which is what separates resolving at load from resolving at play. `_engine` must
// stay declared first, because `_recorder` is built from its event log and members are constructed
// in declaration order.
class ClipFields : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClipHolder();
    // These three names are the ones the fixture scene can resolve; its fourth name, no_such_clip,
    // is left out on purpose so that the failing path is covered too.
    for (const char* name : {"money_chest", "money_1", "cheers_2"}) {
      ClipSamples samples;
      samples.Samples = {0.0f, 0.1f, 0.0f};
      _library.Add(name, samples);
    }
    ASSERT_TRUE(_engine.Scenes().Loader().LoadProjectSettings().Ok);
  }
  // Audio is given raw pointers to members of this fixture, so they are withdrawn before the
  // members are destroyed and before the next test starts.
  void TearDown() override { Audio::Use(nullptr, nullptr); }

  // The returned reference points into the loaded world, so it is good only while `_engine` keeps
  // that scene.
  ClipHolder& Load() {
    const SceneLoadResult loaded = _engine.Scenes().LoadNow("Clips");
    EXPECT_TRUE(loaded.Ok) << loaded.Error;
    GameObject* speaker = _engine.GetWorld().Find("Speaker");
    EXPECT_NE(speaker, nullptr);
    return *speaker->GetComponent<ClipHolder>();
  }

  Engine _engine{AUDIO_FIXTURES};
  RecordingAudioDevice _recorder{_engine.Events()};
  ClipLibrary _library;
};

TEST_F(ClipFields, NamesInAFileResolveAgainstTheInstalledLibrary) {
  Audio::Use(&_recorder, &_library);
  ClipHolder& holder = Load();
  EXPECT_EQ(holder.Clip.Name(), "money_chest");
  EXPECT_TRUE(holder.Clip.IsResolved());
  ASSERT_EQ(holder.Clips.size(), 3u);
  EXPECT_TRUE(holder.Clips[0].IsResolved());
  EXPECT_EQ(holder.Clips[1].Name(), "no_such_clip");
  // An unknown name does not fail the load or shorten the list: the entry keeps its place and its
  // name and stays unresolved.
  EXPECT_FALSE(holder.Clips[1].IsResolved());
  EXPECT_TRUE(holder.Clips[2].IsResolved());
  EXPECT_TRUE(holder.Unset.IsUnset());
  EXPECT_FLOAT_EQ(holder.GetComponent<AudioSource>()->Volume, 0.25f);
}

TEST_F(ClipFields, TheReportShowsClipsByName) {
  ClipHolder& holder = Load();
  const ComponentType& type = *holder.Type();
  // No library is installed here, so the JSON can come only from the stored names, including the
  // one that no library would resolve.
  EXPECT_EQ(FieldToJson(*type.FindField("Clip"), holder), nlohmann::json("money_chest"));
  EXPECT_EQ(FieldToJson(*type.FindField("Clips"), holder),
            nlohmann::json::parse(R"(["money_1", "no_such_clip", "cheers_2"])"));
  EXPECT_EQ(FieldToJson(*type.FindField("Unset"), holder), nlohmann::json(""));
  // Kind describes one element and IsArray carries the list, so a vector of clips is reported as
  // strings.
  EXPECT_EQ(type.FindField("Clips")->Kind, FieldKind::String);
  EXPECT_TRUE(type.FindField("Clips")->IsArray);
}

TEST_F(ClipFields, InstantiateCopiesTheClips) {
  Audio::Use(&_recorder, &_library);
  ClipHolder& holder = Load();
  GameObject& copy = _engine.GetWorld().Instantiate(holder.GetGameObject());
  const ClipHolder& copied = *copy.GetComponent<ClipHolder>();
  EXPECT_EQ(copied.Clip.Name(), "money_chest");
  // Equal pointers show that the copy shares the sample buffer with the original instead of
  // duplicating the audio.
  EXPECT_EQ(copied.Clip.SharedSamples(), holder.Clip.SharedSamples());
  ASSERT_EQ(copied.Clips.size(), 3u);
  EXPECT_EQ(copied.Clips[2].Name(), "cheers_2");
}

TEST_F(ClipFields, ALoadedSceneCanPlayItsClipsOnceTheLibraryIsThere) {
  ClipHolder& holder = Load();  // loaded with no library installed: names only
  EXPECT_FALSE(holder.Clip.IsResolved());
  Audio::Use(&_recorder, &_library);
  AudioSource& source = *holder.GetComponent<AudioSource>();
  source.PlayOneShot(holder.Clip);
  for (const AudioClip& clip : holder.Clips) source.PlayOneShot(clip, 2.0f);
  const auto sounds = _engine.Events().OfType("sound");
  // Four plays are requested: money_chest, money_1, no_such_clip and cheers_2. The unknown one
  // becomes an error event instead of a sound, which leaves three sounds, with cheers_2 at index
  // 2.
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(std::get<std::string>(*sounds[0].Find("name")), "money_chest");
  // The source's volume multiplies the scale of each play: 0.25 with the default scale gives 0.25,
  // and 0.25 * 2.0 gives the 0.5 expected for the listed clips.
  EXPECT_DOUBLE_EQ(std::get<double>(*sounds[0].Find("volume")), 0.25);
  EXPECT_EQ(std::get<std::string>(*sounds[2].Find("name")), "cheers_2");
  EXPECT_DOUBLE_EQ(std::get<double>(*sounds[2].Find("volume")), 0.5);
  EXPECT_EQ(_engine.Events().OfType("error").size(), 1u) << "no_such_clip";
}

// A headless run resolves every clip of its scenes and plays them on a recorder: nothing of it
// should pay for the samples until something actually asks for them.
TEST(ClipMadeOnUse, IsMadeOnceWhenItsSamplesAreFirstAskedFor) {
  int made = 0;
  ClipLibrary library;
  library.AddMadeOnUse("whoosh", [&made] {
    ++made;
    ClipSamples samples;
    samples.Samples = {0.5f, -0.5f};
    return samples;
  });
  const AudioClip found = library.Find("whoosh");
  const AudioClip copy = found;
  EXPECT_TRUE(copy.IsResolved());
  // Finding, copying and asking IsResolved must all leave the maker uncalled; only a request for
  // samples may run it.
  EXPECT_EQ(made, 0);
  ASSERT_NE(copy.Samples(), nullptr);
  EXPECT_EQ(copy.Samples()->Samples, (std::vector<float>{0.5f, -0.5f}));
  // A clip found earlier and one found now must reach the same buffer, so the result is kept by
  // the library's entry and not by each clip, and the count stays at 1.
  EXPECT_EQ(found.SharedSamples(), library.Find("whoosh").SharedSamples());
  EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace klonkeroo::test
