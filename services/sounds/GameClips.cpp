/*
 * Lists the game's sound families, each with its name, number of variants and recipe, and turns
 * that table into one clip library. GameClipLibrary is the shared way in: its first call runs
 * SynthesiseGameClips, which hands the table to ClipsMadeOnUse, and later calls return the same
 * library.
 */
#include "services/sounds/GameClips.h"

#include <mutex>

#include "services/sounds/Recipes.h"

namespace klonkeroo {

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
      {"bat_whoosh", 1, &clips::BatWhoosh},
      {"body_thud", 1, &clips::BodyThud},
  };
  return families;
}

// The families live as long as the program, as the library's makers need.
ClipLibrary SynthesiseGameClips() {
  return ClipsMadeOnUse(GameClipFamilies());
}

std::shared_ptr<const ClipLibrary> GameClipLibrary() {
  static std::once_flag once;
  static std::shared_ptr<const ClipLibrary> library;
  // Threads that arrive together wait here until the library is set, so none returns an empty
  // pointer. If making it throws, the flag stays unset and the next call tries again.
  std::call_once(once,
                 [] { library = std::make_shared<const ClipLibrary>(SynthesiseGameClips()); });
  return library;
}

}  // namespace klonkeroo
