/*
 * Lists the game's clip families and builds from them one library for the process. GameClipLibrary
 * calls SynthesiseGameClips once, which adds a callback for each variant; a callback later runs
 * SynthesiseClip, which passes the recipe the variant and a seed taken from the clip's name.
 */
#include "platform/audio/GameClips.h"

#include <mutex>

#include "platform/audio/clips/Recipes.h"

namespace klonkeroo {

// With the table below, variant 0 of "money" gives "money_1" and variant 2 gives "money_3".
std::string ClipFamily::ClipName(int variant) const {
  return Variants == 1 ? Stem : Stem + "_" + std::to_string(variant + 1);
}

std::vector<std::string> ClipFamily::ClipNames() const {
  std::vector<std::string> names;
  for (int v = 0; v < Variants; ++v) names.push_back(ClipName(v));
  return names;
}

const std::vector<ClipFamily>& GameClipFamilies() {
  static const std::vector<ClipFamily> families = {
      {"bat_hit_enemy", 4, &clips::BatHitEnemy},
      {"glass_break", 3, &clips::BreakGlass},
      {"ball_hit", 3, &clips::BallHit},
      {"barrel_explode", 3, &clips::BarrelExplode},
      {"money", 3, &clips::Money},
      {"wood_barrel_smash", 3, &clips::WoodBarrelSmash},
      {"money_chest", 1, &clips::MoneyChest},
      {"rocket_throw", 1, &clips::RocketThrow},
      {"cheers", 3, &clips::Cheers},
      {"bat_hit_box", 1, &clips::BatHitBox},
      {"player_die", 1, &clips::PlayerDie},
      {"player_on_finish", 1, &clips::PlayerOnFinish},
      {"open_skin", 1, &clips::OpenSkin},
      {"random_skin", 3, &clips::RandomSkin},
  };
  return families;
}

std::uint32_t ClipSeed(const std::string& name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  // Reading bytes as unsigned char gives the same seed whether plain char is signed or not; the
  // product wraps at 32 bits.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

ClipSamples SynthesiseClip(const ClipFamily& family, int variant) {
  ClipSamples clip;
  clip.SampleRate = synth::kSampleRate;
  clip.Channels = 1;
  // The seed follows the name, so renaming a stem or going from one variant to several changes the
  // seed the recipe gets. Make must not be null here.
  clip.Samples = family.Make(variant, ClipSeed(family.ClipName(variant)));
  return clip;
}

ClipLibrary SynthesiseGameClips() {
  ClipLibrary library;
  for (const ClipFamily& family : GameClipFamilies()) {
    // The families live as long as the program: a clip is synthesised when it is first played.
    for (int v = 0; v < family.Variants; ++v) {
      library.AddMadeOnUse(family.ClipName(v), [&family, v] { return SynthesiseClip(family, v); });
    }
  }
  return library;
}

std::shared_ptr<const ClipLibrary> GameClipLibrary() {
  static std::once_flag once;
  static std::shared_ptr<const ClipLibrary> library;
  std::call_once(once, [] { library = std::make_shared<const ClipLibrary>(SynthesiseGameClips()); });
  return library;
}

}  // namespace klonkeroo
