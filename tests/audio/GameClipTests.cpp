// The clips the game makes at start-up: every family with its variants, clean levels and
// ends, the same every time, variants that differ, and each sounding like what it stands for.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "FrequencyAnalysis.h"
#include "services/sounds/GameClips.h"

namespace klonkeroo::test {
namespace {

// One row per sound. Variants decides the clip names through NamesOf, and the two limits bound the
// length of each variant in seconds.
struct Family {
  const char* Stem;
  int Variants;
  double MinSeconds;
  double MaxSeconds;
};

// The names scene data uses; changing them breaks every scene that names a clip.
constexpr Family kFamilies[] = {
    {"bat_hit_enemy", 4, 0.15, 0.6}, {"glass_break", 3, 0.5, 2.0},
    {"ball_hit", 3, 0.1, 0.5},       {"barrel_explode", 3, 1.0, 3.0},
    {"money", 3, 0.2, 1.0},          {"wood_barrel_smash", 3, 0.3, 1.2},
    {"money_chest", 1, 1.0, 3.0},    {"rocket_throw", 1, 0.5, 2.0},
    {"cheers", 3, 1.5, 4.0},         {"bat_hit_box", 1, 0.1, 0.6},
    {"player_die", 1, 0.6, 2.0},     {"player_on_finish", 1, 0.6, 2.5},
    {"open_skin", 1, 0.6, 2.5},      {"random_skin", 3, 0.02, 0.1},
    {"bat_whoosh", 1, 0.2, 0.5},     {"body_thud", 1, 0.2, 0.6},
};

// A single variant carries the bare stem and several are numbered from 1: money gives money_1 to
// money_3, while money_chest stays as it is.
std::vector<std::string> NamesOf(const Family& family) {
  if (family.Variants == 1) return {family.Stem};
  std::vector<std::string> names;
  for (int v = 1; v <= family.Variants; ++v)
    names.push_back(std::string(family.Stem) + "_" + std::to_string(v));
  return names;
}

// Returns a reference although `clip` is local: the static library keeps the samples alive for the
// rest of the run. An unknown name records a failure and yields one silent sample, so the caller
// can carry on without a null check.
const std::vector<float>& Samples(const std::string& name) {
  static const std::shared_ptr<const ClipLibrary> library = GameClipLibrary();
  const AudioClip clip = library->Find(name);
  if (!clip.IsResolved()) {
    ADD_FAILURE() << "no clip " << name;
    static const std::vector<float> none(1, 0.0f);
    return none;
  }
  return clip.Samples()->Samples;
}

// Converts a time to a sample index, rounding down: 0.5 s is sample 22050.
std::size_t At(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

TEST(GameClips, TheLibraryHoldsEveryFamilyWithItsVariantsAndNothingElse) {
  std::set<std::string> expected;
  for (const Family& f : kFamilies) {
    for (const std::string& name : NamesOf(f)) expected.insert(name);
  }
  const std::vector<std::string> names = GameClipLibrary()->Names();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  // The set comparison alone would hide a name listed twice, because duplicates collapse;
  // comparing the counts exposes it.
  EXPECT_EQ(names.size(), expected.size());
}

class EachFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EachFamily, ClipsAreMonoAudibleUnclippedAndEndWithoutClicks) {
  const Family& family = GetParam();
  for (const std::string& name : NamesOf(family)) {
    const AudioClip clip = GameClipLibrary()->Find(name);
    ASSERT_TRUE(clip.IsResolved()) << name;
    EXPECT_EQ(clip.Samples()->SampleRate, 44100) << name;
    EXPECT_EQ(clip.Samples()->Channels, 1) << name;
    const std::vector<float>& s = clip.Samples()->Samples;
    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_GE(seconds, family.MinSeconds) << name;
    EXPECT_LE(seconds, family.MaxSeconds) << name;
    // This has to come before the level checks: PeakOf uses std::max, which keeps the old peak
    // when the new value is NaN, so a broken sample would pass unnoticed there.
    for (float x : s) ASSERT_TRUE(std::isfinite(x)) << name;
    EXPECT_LT(PeakOf(s), 0.99) << name << " would clip";
    EXPECT_GT(PeakOf(s), 0.4) << name << " is too quiet";
    EXPECT_GT(RmsOf(s), 0.02) << name << " is nearly silent";
    // The start is allowed 0.05 so that a sharp attack can begin at once, while the end must have
    // faded to below 0.001.
    EXPECT_LT(std::fabs(s.front()), 0.05f) << name << " starts with a click";
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << name << " ends with a click";
  }
}

TEST_P(EachFamily, VariantsSoundDifferent) {
  const std::vector<std::string> names = NamesOf(GetParam());
  // Compares each unordered pair once. A family with one variant has no pairs and passes.
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const std::vector<float>& a = Samples(names[i]);
      const std::vector<float>& b = Samples(names[j]);
      // Variants may differ in length, so only the part they share is subtracted.
      std::vector<float> difference(std::min(a.size(), b.size()));
      for (std::size_t k = 0; k < difference.size(); ++k) difference[k] = a[k] - b[k];
      // The limit is relative to the louder clip, so quiet families are judged alike. A variant
      // that is merely a copy at 90% volume differs by 0.1 of the louder level and fails.
      EXPECT_GT(RmsOf(difference), 0.3 * std::max(RmsOf(a), RmsOf(b)))
          << names[i] << " vs " << names[j];
    }
  }
}

// Stems can serve as test names because they are unique in kFamilies and hold only letters and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Families, EachFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& p) { return std::string(p.param.Stem); });

TEST(GameClips, SynthesisIsTheSameEveryTime) {
  // Builds a second library from scratch, beside the shared one, and compares the samples for
  // exact equality, with no tolerance.
  const ClipLibrary again = SynthesiseGameClips();
  const std::shared_ptr<const ClipLibrary> first = GameClipLibrary();
  ASSERT_EQ(again.Names(), first->Names());
  for (const std::string& name : first->Names()) {
    EXPECT_EQ(again.Find(name).Samples()->Samples, first->Find(name).Samples()->Samples) << name;
  }
  // This compares pointers: a repeated call must hand back the same library object, not an equal
  // one.
  EXPECT_EQ(GameClipLibrary(), first) << "later sessions share the first synthesis";
}

TEST(GameClips, SeedsComeFromTheNameAlone) {
  // Equal text in separately built strings must give equal seeds, so the seed cannot depend on
  // where the string is stored.
  EXPECT_EQ(ClipSeed("money_1"), ClipSeed(std::string("money_") + "1"));
  EXPECT_NE(ClipSeed("money_1"), ClipSeed("money_2"));
  EXPECT_EQ(ClipSeed(""), 2166136261u);  // FNV-1a's offset basis
}

// One claim about where a clip's energy lies. The band excludes HiHz itself, and 22050 is half of
// kRate, so it means everything from LoHz upwards.
struct Character {
  const char* Stem;
  double LoHz;
  double HiHz;
  double MinShare;  // of the clip's energy in [LoHz, HiHz)
  const char* What;
};

// A stem may have several rows, each tested separately: bat_hit_enemy needs at least 60% of its
// energy below 400 Hz and also at least 1% from 1500 Hz up. A stem must also appear in kFamilies,
// which supplies the names to measure.
constexpr Character kCharacters[] = {
    {"bat_hit_enemy", 0, 400, 0.6, "a meaty thump"},
    {"bat_hit_enemy", 1500, 22050, 0.01, "with a crack on top"},
    {"glass_break", 2000, 22050, 0.7, "bright crash and shards"},
    {"ball_hit", 180, 1400, 0.6, "a hollow mid-range bonk"},
    {"barrel_explode", 0, 180, 0.6, "a low boom and rumble"},
    {"money", 700, 22050, 0.9, "bright dings"},
    {"wood_barrel_smash", 0, 700, 0.6, "wooden knocks"},
    {"wood_barrel_smash", 1400, 22050, 0.03, "with splinters"},
    {"money_chest", 1400, 22050, 0.4, "a cascade of coins"},
    {"rocket_throw", 350, 5000, 0.55, "a whoosh of air"},
    {"cheers", 350, 1400, 0.5, "voices"},
    {"bat_hit_box", 90, 700, 0.7, "a hollow crate"},
    {"player_die", 0, 700, 0.7, "a low falling tone"},
    {"player_on_finish", 450, 2200, 0.8, "notes from C5 to G6"},
    {"open_skin", 900, 22050, 0.85, "high sparkle"},
    {"random_skin", 1400, 22050, 0.7, "a high tick"},
};

class EachCharacter : public ::testing::TestWithParam<Character> {};

TEST_P(EachCharacter, EnergySitsWhereTheSoundBelongs) {
  const Character& c = GetParam();
  for (const Family& f : kFamilies) {
    // Whole stems are compared, so the money row does not also pick up money_chest.
    if (std::string(f.Stem) != c.Stem) continue;
    for (const std::string& name : NamesOf(f)) {
      EXPECT_GE(BandFraction(Samples(name), c.LoHz, c.HiHz), c.MinShare)
          << name << " should be " << c.What;
    }
  }
}

// Stems repeat in kCharacters and would clash as test names, so these cases keep GoogleTest's
// default numbering.
INSTANTIATE_TEST_SUITE_P(Families, EachCharacter, ::testing::ValuesIn(kCharacters));

TEST(GameClips, TheFinishFanfareIsACMajorArpeggioAndChord) {
  const std::vector<float>& s = Samples("player_on_finish");
  constexpr double kNotes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) {
    // The notes are expected 0.1 s apart. Each window opens 15 ms into its step and lasts 60 ms,
    // so note 2 is measured from 0.215 to 0.275 s, before the next step at 0.3 s.
    const std::size_t begin = At(0.1 * i + 0.015), count = At(0.06);
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      // Only the order of the powers is checked, since earlier notes may still be ringing. Both
      // calls use the same window, which makes the values comparable.
      EXPECT_GT(PowerAt(s, begin, count, kNotes[i]), PowerAt(s, begin, count, kNotes[j]))
          << "note " << i << " should ring above note " << j;
    }
  }
  // From 0.5 to 0.8 s the chord notes must sound together. C sharp is a semitone above the lowest
  // of them and foreign to the chord, so it serves as the background level.
  const std::size_t begin = At(0.5), count = At(0.3);
  for (double chordNote : {1046.5, 1318.51, 1567.98}) {
    EXPECT_GT(PowerAt(s, begin, count, chordNote), 10.0 * PowerAt(s, begin, count, 1108.73))
        << chordNote << " should stand far above C sharp";
  }
}

TEST(GameClips, PitchMovesTheWayEachCueGoes) {
  const std::vector<float>& die = Samples("player_die");
  // The centroid is an average in Hz and does not depend on loudness, so a clip that fades can
  // still be compared with its own beginning.
  EXPECT_GT(Centroid(die, At(0.05), At(0.1)), 2.0 * Centroid(die, At(0.9), At(0.1)))
      << "the fall goes down";
  const std::vector<float>& reveal = Samples("open_skin");
  EXPECT_LT(Centroid(reveal, 0, At(0.3)), Centroid(reveal, At(0.35), At(0.3)))
      << "the sparkle runs up";
  const std::vector<float>& rocket = Samples("rocket_throw");
  EXPECT_GT(Centroid(rocket, At(0.3), At(0.1)), 1.5 * Centroid(rocket, At(0.9), At(0.1)))
      << "the whoosh passes and falls away";
  const std::vector<float>& swing = Samples("bat_whoosh");
  // The middle of the swing, 0.13 to 0.19 s, is compared with its start here and with its tail
  // below; both are needed to show a rise followed by a fall.
  EXPECT_GT(Centroid(swing, At(0.13), At(0.06)), 1.5 * Centroid(swing, At(0.0), At(0.06)))
      << "the bat's rush climbs as it passes";
  EXPECT_GT(Centroid(swing, At(0.13), At(0.06)), 1.5 * Centroid(swing, At(0.26), At(0.06)))
      << "and falls away";
  const std::vector<float>& thud = Samples("body_thud");
  EXPECT_LT(Centroid(thud, 0, At(0.1)), 0.3 * Centroid(swing, At(0.13), At(0.06)))
      << "a body landing is a low thud, not a rush of air";
}

TEST(GameClips, CheersSwellUpAndDieDown) {
  for (const char* name : {"cheers_1", "cheers_2", "cheers_3"}) {
    const std::vector<float>& s = Samples(name);
    // Level between two times in seconds. `to` is cut to the clip's length, but `from` must lie
    // inside the clip.
    auto rms = [&](double from, double to) {
      return RmsOf(
          std::vector<float>(s.begin() + static_cast<std::ptrdiff_t>(At(from)),
                             s.begin() + static_cast<std::ptrdiff_t>(std::min(At(to), s.size()))));
    };
    // The middle must have at least twice the RMS level of both the opening tenth of a second and
    // the tail, which is about 6 dB.
    EXPECT_GT(rms(0.5, 1.0), 2.0 * rms(0.0, 0.1)) << name;
    EXPECT_GT(rms(0.5, 1.0), 2.0 * rms(2.3, 2.6)) << name;
  }
}

}  // namespace
}  // namespace klonkeroo::test
