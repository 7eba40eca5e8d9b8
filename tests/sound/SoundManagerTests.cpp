// SoundManager with the game's prefab and clips: each operation plays a clip of its family at
// its volume scale, arrays choose evenly, and Instance is there as soon as the object is.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "SoundCaller.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/TypeRegistry.h"
#include "services/SoundManager.h"
#include "services/SoundTypes.h"
#include "services/sounds/GameClips.h"

namespace klonkeroo::test {
namespace {

// What one operation of SoundManager is expected to play.
struct Operation {
  const char* Name;
  const char* Stem;  // the clip family it plays
  int Variants;      // 1: a single clip named by the stem
  double Scale;
};

// Serves as the parameter list of EachOperation and as the full list of callable operations: the
// SoundTypes test compares its length with the number of registered calls, so a new operation
// needs a row here.
constexpr Operation kOperations[] = {
    {"PlayHitEnemy", "bat_hit_enemy", 4, 1.0},
    {"PlayBreakeGlass", "glass_break", 3, 1.0},
    {"PlayBallHit", "ball_hit", 3, 1.0},
    {"PlayBarrelExplode", "barrel_explode", 3, 1.0},
    {"PlayWoodBarrelExplode", "wood_barrel_smash", 3, 1.0},
    {"PlayMoney", "money", 3, 1.0},
    {"PlayMoneyChest", "money_chest", 1, 1.0},
    {"PlayRocketThrow", "rocket_throw", 1, 1.0},
    {"PlayCheers", "cheers", 3, 0.7},
    {"PlayHitBox", "bat_hit_box", 1, 1.0},
    {"PlayDie", "player_die", 1, 1.0},
    {"PlayFinish", "player_on_finish", 1, 1.0},
    {"PlayOpenSkin", "open_skin", 1, 1.0},
    {"PlayRandomSkin", "random_skin", 3, 1.0},
    {"PlayWhoosh", "bat_whoosh", 1, 1.0},
};

// Variants count from 0 here but from 1 in clip names, so variant 0 of bat_hit_enemy is
// bat_hit_enemy_1. A family with a single clip has no number at all.
std::string ClipName(const Operation& op, int variant) {
  return op.Variants == 1 ? op.Stem : std::string(op.Stem) + "_" + std::to_string(variant + 1);
}

// Holds an engine on the sound assets and a device that records sounds as engine events, so the
// tests read what was played from the event list.
class SoundManagerTest : public ::testing::Test {
 protected:
  // Types are registered before anything is loaded, because scenes name their components by type.
  // Audio gets plain pointers to members of this fixture.
  void SetUp() override {
    RegisterSoundCaller();
    Debug::SetEcho(false);  // the bare manager's complaints are expected here
    ASSERT_TRUE(_engine.Scenes().Loader().LoadProjectSettings().Ok);
    Audio::Use(&_recorder, _clips.get());
  }
  // Runs before the members are destroyed, so Audio is not left pointing at a recorder that no
  // longer exists. Echo is global too and must be turned back on for other tests.
  void TearDown() override {
    Audio::Use(nullptr, nullptr);
    Debug::SetEcho(true);
  }

  // Loads a scene without running a frame, so the level's SoundCaller has not started and has
  // asked for nothing. Events from the load are cleared, which lets a test count only what it
  // causes itself.
  SoundManager& LoadLevel(const char* scene = "SoundLevel") {
    const SceneLoadResult loaded = _engine.Scenes().LoadNow(scene);
    EXPECT_TRUE(loaded.Ok) << loaded.Error;
    EXPECT_TRUE(SoundManager::Instance);
    _engine.Events().Clear();
    return *SoundManager::Instance;
  }
  // Calls an operation by its registered name, the way SoundCaller does. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void Call(SoundManager& sounds, const std::string& operation) {
    const auto* call = sounds.Type()->FindCall(operation);
    ASSERT_NE(call, nullptr) << operation;
    (*call)(sounds);
  }
  // A copy of the sounds so far; take it after the calls to be checked.
  std::vector<RecordedEvent> Sounds() { return _engine.Events().OfType("sound"); }

  Engine _engine{SOUND_ASSETS};
  // Built from the engine's event list, so it has to be declared after the engine.
  RecordingAudioDevice _recorder{_engine.Events()};
  std::shared_ptr<const ClipLibrary> _clips = GameClipLibrary();
};

// Only for events that carry a name, since the result of Find is used without a check.
std::string NameOf(const RecordedEvent& e) {
  return std::get<std::string>(*e.Find("name"));
}
double VolumeOf(const RecordedEvent& e) {
  return std::get<double>(*e.Find("volume"));
}

class EachOperation : public SoundManagerTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(EachOperation, PlaysAClipOfItsFamilyAtItsScaleChoosingEvenly) {
  const Operation& op = GetParam();
  SoundManager& sounds = LoadLevel();
  // 300 calls for each variant make an expected count of 300, with 150 and 450 as the bounds
  // below. A single clip needs no statistics, so 20 calls do.
  const int calls = op.Variants == 1 ? 20 : 300 * op.Variants;
  for (int i = 0; i < calls; ++i) Call(sounds, op.Name);
  const auto played = Sounds();
  ASSERT_EQ(played.size(), static_cast<std::size_t>(calls)) << "one sound per call";
  std::map<std::string, int> counts;
  for (const RecordedEvent& e : played) {
    ++counts[NameOf(e)];
    ASSERT_NEAR(VolumeOf(e), op.Scale, 1e-6);
  }
  // Has to come before the loop, because looking up a missing name in the map would add it with a
  // count of 0.
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(op.Variants))
      << "every variant, and only those, plays";
  const double expected = static_cast<double>(calls) / op.Variants;
  for (int v = 0; v < op.Variants; ++v) {
    const int n = counts[ClipName(op, v)];
    // Far looser than chance allows (about 17 standard deviations): uneven, not unlucky.
    EXPECT_GT(n, 0.5 * expected) << ClipName(op, v);
    EXPECT_LT(n, 1.5 * expected) << ClipName(op, v);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, EachOperation, ::testing::ValuesIn(kOperations),
                         [](const auto& p) { return std::string(p.param.Name); });

// With four clips and 199 neighbouring pairs, about 149 changes are expected, so 100 leaves wide
// room for chance. A manager that chose once and kept its clip would give 0.
TEST_F(SoundManagerTest, TheChoiceIsMadeAnewOnEveryCall) {
  SoundManager& sounds = LoadLevel();
  for (int i = 0; i < 200; ++i) sounds.PlayHitEnemy();
  const auto played = Sounds();
  int changes = 0;
  for (std::size_t i = 1; i < played.size(); ++i)
    changes += NameOf(played[i]) != NameOf(played[i - 1]) ? 1 : 0;
  EXPECT_GT(changes, 100) << "about three in four calls pick another clip than the last";
}

// The source's volume multiplies the operation's own scale: 0.7 times 0.5 is 0.35 for cheers, and
// 1.0 times 0.5 is 0.5.
TEST_F(SoundManagerTest, TheSourceVolumeScalesEveryEffect) {
  SoundManager& sounds = LoadLevel();
  sounds.GetComponent<AudioSource>()->Volume = 0.5f;
  sounds.PlayCheers();
  sounds.PlayDie();
  const auto played = Sounds();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_NEAR(VolumeOf(played[0]), 0.35, 1e-6);
  EXPECT_NEAR(VolumeOf(played[1]), 0.5, 1e-6);
}

TEST_F(SoundManagerTest, TwoEffectsInTheSameFrameBothPlay) {
  LoadLevel();
  _engine.Frame(1.0 / 60.0);  // the caller asks for three effects in its first frame
  const auto played = Sounds();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].Frame, played[2].Frame);
  EXPECT_EQ(NameOf(played[0]).rfind("bat_hit_enemy_", 0), 0u);
  EXPECT_EQ(NameOf(played[1]).rfind("cheers_", 0), 0u);
  EXPECT_EQ(NameOf(played[2]), "money_chest");
}

TEST_F(SoundManagerTest, InstanceIsPublishedWhenTheObjectIsCreatedAndTakesItsSource) {
  // Instance is static and may still hold a value from before, so it is cleared to make sure the
  // new manager sets it.
  SoundManager::Instance = nullptr;
  GameObject& object = _engine.GetWorld().CreateObject("Sounds");
  AudioSource& source = object.AddComponent<AudioSource>();
  // Added after the audio source, and checked before any frame runs, so both Instance and the
  // source must be set while the component is being added.
  SoundManager& sounds = object.AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.Get(), &sounds);
  const FieldInfo* taken = sounds.Type()->FindField("_source");
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(std::get<Object*>(taken->Get(sounds, 0)), &source);

  // The next level's manager takes over; a destroyed one reads as missing.
  GameObject& next = _engine.GetWorld().CreateObject("Next");
  next.AddComponent<AudioSource>();
  SoundManager& nextSounds = next.AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.Get(), &nextSounds);
  _engine.GetWorld().Destroy(next);
  _engine.Frame(1.0 / 60.0);
  // The first manager still exists, yet Instance does not fall back to it once the newer one is
  // destroyed.
  EXPECT_FALSE(SoundManager::Instance);
}

// The load alone must publish the manager, without a frame. Clearing Instance first rules out a
// leftover one.
TEST_F(SoundManagerTest, LoadingALevelPublishesItsManager) {
  SoundManager::Instance = nullptr;
  SoundManager& sounds = LoadLevel();
  EXPECT_EQ(sounds.GetGameObject().Name(), "SoundManager");
  EXPECT_NE(sounds.GetComponent<AudioSource>(), nullptr);
}

// The first pass has a manager without a source, the second a new manager with a source but no
// clips set.
TEST_F(SoundManagerTest, WithoutASourceOrWithEmptyListsNothingPlaysAndNothingBreaks) {
  SoundManager& sounds = LoadLevel("Bare");
  for (const Operation& op : kOperations) Call(sounds, op.Name);
  EXPECT_TRUE(Sounds().empty());
  // A source but still empty lists: the lists stay silent, single clips left unset are reported.
  sounds.GetGameObject().AddComponent<AudioSource>();
  GameObject& object = _engine.GetWorld().CreateObject("Sounds");
  object.AddComponent<AudioSource>();
  SoundManager& bare = object.AddComponent<SoundManager>();
  for (const Operation& op : kOperations) Call(bare, op.Name);
  EXPECT_TRUE(Sounds().empty());
  // The events are not cleared between the two passes, so this single report is the total for
  // both, although several operations play an unset single clip.
  EXPECT_EQ(_engine.Events().OfType("error").size(), 1u) << "one report for the unset clips";
}

// Checks both directions: every name in the prefab is a clip in the library, and every clip in the
// library is named by some field. A clip added to the library without a field fails the last
// comparison.
TEST_F(SoundManagerTest, ThePrefabNamesEveryClipTheGameMakes) {
  SoundManager& sounds = LoadLevel();
  std::set<std::string> named;
  for (const FieldInfo* field : sounds.Type()->AllFields()) {
    // Passes over fields that don't hold clip names, such as the audio source.
    if (field->Kind != FieldKind::String) continue;
    for (std::size_t i = 0; i < field->Count(sounds); ++i) {
      const std::string name = std::get<std::string>(field->Get(sounds, i));
      EXPECT_TRUE(_clips->Contains(name)) << field->Name << " names " << name;
      named.insert(name);
    }
  }
  const std::vector<std::string> all = _clips->Names();
  EXPECT_EQ(named, std::set<std::string>(all.begin(), all.end()));
}

// Field order is part of the check, so moving a registration fails the test. There are 16 clip
// fields but 15 operations: _bodyThud has a field and no call.
TEST(SoundTypes, FieldsAreSceneDataInDeclaredOrderAndEveryOperationIsCallable) {
  RegisterSoundCaller();
  // RegisterSoundCaller has already registered these types, so this second call must not add
  // fields or calls again; the size checks below would show it.
  RegisterSoundTypes();
  const ComponentType* type = TypeRegistry::Global().Find("SoundManager");
  ASSERT_NE(type, nullptr);
  const std::vector<std::pair<std::string, bool>> clipFields = {
      {"_batHitEnemy", true},   {"_breakeGlass", true},  {"_ballHit", true},
      {"_barrelExplode", true}, {"_money", true},        {"_woodBarrelSmash", true},
      {"_moneyChest", false},   {"_rocketThrow", false}, {"_cheers", true},
      {"_batHitBox", false},    {"_playerDie", false},   {"_playerOnFinish", false},
      {"_openSkin", false},     {"_randomSkin", true},   {"_batWhoosh", false},
      {"_bodyThud", false}};
  // The extra one is _source, which comes last. Stopping here on a mismatch keeps the loop from
  // indexing past the end.
  ASSERT_EQ(type->Fields.size(), clipFields.size() + 1);
  for (std::size_t i = 0; i < clipFields.size(); ++i) {
    const FieldInfo& field = type->Fields[i];
    EXPECT_EQ(field.Name, clipFields[i].first);
    EXPECT_EQ(field.IsArray, clipFields[i].second) << field.Name;
    EXPECT_EQ(field.Kind, FieldKind::String) << field.Name;
    EXPECT_EQ(field.Access, FieldAccess::SceneData) << field.Name;
  }
  const FieldInfo& source = type->Fields.back();
  EXPECT_EQ(source.Name, "_source");
  // Unlike the clip names, the source is state of the running component and not data read from the
  // scene.
  EXPECT_EQ(source.Access, FieldAccess::State);
  EXPECT_EQ(source.RefTypeName, "AudioSource");
  for (const Operation& op : kOperations) EXPECT_NE(type->FindCall(op.Name), nullptr) << op.Name;
  EXPECT_EQ(type->Calls.size(), std::size(kOperations));
}

}  // namespace
}  // namespace klonkeroo::test
