#pragma once
// What each kind of enemy does, one row per kind: how it answers the player entering its search
// volume, what it does when its arena starts, how a blow on it is resolved, what it lets go of
// when it dies, how it shoots, how it holds the player back, what a skin change rewires and
// whether the bat sends its body flying. The enemy's routines, the player's and the skins ask
// the row instead of naming kinds.

#include <cstdint>

#include "enemies/EnemyState.h"

namespace klonkeroo {

// The player (or the bat) entering the search volume.
enum class SearchReaction {
  Ignore,
  Walk,
  // A ninja set to jump in does so; otherwise it walks up quickly.
  JumpInOrDash,
  // Schedules its shot once and marks itself as shooting.
  ShootOnce,
  // Schedules its shot, unmarked until the shot itself: a second entry schedules a second shot.
  ShootUnmarked,
  ShootNow,
};

// An arena wave starting.
enum class ArenaAction { Nothing, Walk, JumpInOrWalk, ShootThenWalk, ReachForMissile };

// A taken blow.
enum class BlowRule {
  // One blow kills.
  Single,
  // The first blow breaks helmet and armour together, the second kills.
  Shield,
  // Helmet, then armour, then death.
  Armour,
  // Counts the giant's lives down, breaking helmet and armour on the way.
  GiantLives,
};

// What the hands let go of at death.
enum class DeathDrop {
  Nothing,
  Launcher,
  Bat,
  // The held bomb vanishes.
  HideBomb,
  // The held projectile stays in view but no longer defeats the player.
  DisarmHeld,
};

// How the shot at the player goes.
enum class ShotStyle {
  None,
  // Turns quickly and fires the launcher, while rockets last.
  Rocket,
  // Throws the bomb overhand.
  Bomb,
  // Swings the bat at the ball and schedules its own next round while balls last.
  ArenaSwing,
  // Swings the bat at the ball while balls last.
  CountedSwing,
  // As a counted swing, from behind the barrel, which closes the search volume first.
  BarrelSwing,
  // Swings the bat at the ball, with no count.
  EndlessSwing,
  // The giant turns and hurls the missile in its hand.
  GiantThrow,
};

// What follows the release of a projectile.
enum class Rearm {
  // A new projectile and a new shot while projectiles last.
  WhileProjectiles,
  // A new projectile and a new shot, always.
  Always,
  Never,
  // The giant reaches for its next missile while it has one.
  NextMissile,
};

// A lesson of the first levels, shown when an enemy of the kind holds the player back: on level
// `Level` (none when 0), while the enemy number is from `FromEnemy` to `ToEnemy`, the lesson
// `Stage`, or the enemy number itself when `Stage` is below 0.
struct SlowDownLesson {
  std::int32_t Level = 0;
  std::int32_t FromEnemy = 0;
  std::int32_t ToEnemy = 0;
  std::int32_t Stage = -1;
};

// What the held pieces of a skin replace on the enemy when it changes skin, beyond the body.
struct SkinPieces {
  bool Projectile = false;
  bool Launcher = false;
  bool Bat = false;
  // The whole body armour and the armour and helmet pieces it breaks into.
  bool Armour = false;
};

struct EnemyKind {
  SearchReaction OnSearch = SearchReaction::Ignore;
  ArenaAction OnArenaStart = ArenaAction::Nothing;
  BlowRule OnBlow = BlowRule::Single;
  DeathDrop AtDeath = DeathDrop::Nothing;
  ShotStyle Shot = ShotStyle::None;
  Rearm AfterRelease = Rearm::WhileProjectiles;
  // Delays after the release for the new projectile and the next shot.
  float NewProjectileAfter = 0.9f;
  float NextShotAfter = 1.5f;
  // Stands taunting from the start; a speed above 0 also sets the animation's speed.
  bool TauntsAtStart = false;
  float TauntSpeed = 0.0f;
  // Shows its health bar from the start (the kinds with armour).
  bool ShowsHealthbar = false;
  // Plays its attack when it stops walking.
  bool AttacksOnStop = false;
  // Zigzags with dashes on its way to the player.
  bool Zigzags = false;
  // Swings its bat at the player on reaching it, and defeats the player if it is still alive.
  bool StrikesOnReach = false;
  // After the bomb throw it runs at the player.
  bool RunsAfterThrow = false;
  // Its projectile, struck back into it, bursts as a bomb.
  bool ThrowsBombs = false;
  // Its projectile flies as a baseball.
  bool ThrowsBaseballs = false;
  // A fired rocket grows as it leaves the launcher.
  bool RocketGrows = false;
  // Takes harm from its own projectiles struck back at it.
  bool HurtByReturns = true;
  // Holds the player back on coming into range, logging this line (without one, a line that
  // names the object).
  bool SlowsThePlayer = true;
  const char* SlowDownLog = nullptr;
  SlowDownLesson Lesson;
  SkinPieces Skin;
  // A bat striking a bone launches the body.
  bool BatLaunchesBody = true;
};

const EnemyKind& KindOf(EnemyState state);

// Whether a kind holding `projectiles` makes new ones to throw (and so needs a template).
bool Rearms(const EnemyKind& kind, std::int32_t projectiles);

}  // namespace klonkeroo
