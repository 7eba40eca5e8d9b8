/*
 * Builds the table of enemy behaviour once, on the first call of KindOf, and hands out read-only
 * references to its rows. Each row starts from the defaults of EnemyKind, takes its search and
 * arena reactions from Row, and then overrides just what sets the kind apart. The enum value is
 * the row's index, so the table's size and the enum have to agree. Rearms reads a row together
 * with a projectile count to tell whether more projectiles will be made.
 */
#include "enemies/EnemyKinds.h"

#include <array>
#include <cstddef>

namespace klonkeroo {

namespace {

EnemyKind Row(SearchReaction search, ArenaAction arena) {
  EnemyKind kind;
  kind.OnSearch = search;
  kind.OnArenaStart = arena;
  return kind;
}

std::array<EnemyKind, 16> MakeKinds() {
  std::array<EnemyKind, 16> kinds{};
  // The index is unchecked here, so a state numbered 16 or above would write past the array; a new
  // kind needs both array sizes raised.
  auto at = [&kinds](EnemyState state) -> EnemyKind& {
    return kinds[static_cast<std::size_t>(state)];
  };

  // The assignment replaces the whole row and yields a reference to it, so overrides must come
  // after it.
  EnemyKind& walker = at(EnemyState::Default) = Row(SearchReaction::Walk, ArenaAction::Walk);
  walker.AttacksOnStop = true;
  walker.SlowDownLog = "Call slow down by enemy";
  // Shown on level 2 for enemy 0 alone, as lesson 2.
  walker.Lesson = {.Level = 2, .FromEnemy = 0, .ToEnemy = 0, .Stage = 2};

  EnemyKind& target = at(EnemyState::Target) = Row(SearchReaction::Ignore, ArenaAction::Nothing);
  target.SlowsThePlayer = false;
  target.BatLaunchesBody = false;

  EnemyKind& rocket = at(EnemyState::Rocket) =
      Row(SearchReaction::ShootOnce, ArenaAction::ShootThenWalk);
  rocket.AtDeath = DeathDrop::Launcher;
  rocket.Shot = ShotStyle::Rocket;
  rocket.RocketGrows = true;
  rocket.SlowDownLog = "Call slow down by rocket";
  // Members not named stay false, and those named must follow the declaration order of SkinPieces.
  rocket.Skin = {.Projectile = true, .Launcher = true};

  EnemyKind& baseball = at(EnemyState::Baseball) =
      Row(SearchReaction::ShootUnmarked, ArenaAction::ShootThenWalk);
  baseball.AtDeath = DeathDrop::DisarmHeld;
  baseball.Shot = ShotStyle::CountedSwing;
  baseball.ThrowsBaseballs = true;
  baseball.Skin.Projectile = true;

  EnemyKind& oneBomb = at(EnemyState::OneBombThrower) =
      Row(SearchReaction::ShootNow, ArenaAction::ShootThenWalk);
  oneBomb.AtDeath = DeathDrop::HideBomb;
  oneBomb.Shot = ShotStyle::Bomb;
  oneBomb.ThrowsBombs = true;
  oneBomb.Skin.Projectile = true;

  EnemyKind& twoBomb = at(EnemyState::TwoBombThrower) =
      Row(SearchReaction::ShootNow, ArenaAction::ShootThenWalk);
  twoBomb.AtDeath = DeathDrop::DisarmHeld;
  twoBomb.Shot = ShotStyle::Bomb;
  twoBomb.RunsAfterThrow = true;
  twoBomb.ThrowsBombs = true;
  twoBomb.Skin.Projectile = true;

  EnemyKind& shield = at(EnemyState::Shield) = Row(SearchReaction::Walk, ArenaAction::Walk);
  shield.OnBlow = BlowRule::Shield;
  shield.ShowsHealthbar = true;
  shield.SlowDownLog = "Call slow down by shield";
  shield.Skin.Armour = true;

  EnemyKind& bat = at(EnemyState::Bat) = Row(SearchReaction::Walk, ArenaAction::Walk);
  bat.AtDeath = DeathDrop::Bat;
  bat.StrikesOnReach = true;
  bat.SlowDownLog = "Увеличиваем счётчик slow down";
  bat.Skin.Bat = true;

  EnemyKind& mannequin = at(EnemyState::Mannequin) =
      Row(SearchReaction::Ignore, ArenaAction::Nothing);
  mannequin.TauntsAtStart = true;
  mannequin.SlowDownLog = "Call slow down by Mannequin";
  // Stage is left at -1, so on level 1 enemy 0 gets lesson 0 and enemy 1 gets lesson 1.
  mannequin.Lesson = {.Level = 1, .FromEnemy = 0, .ToEnemy = 1};

  EnemyKind& shieldArena = at(EnemyState::ShieldArena) =
      Row(SearchReaction::ShootNow, ArenaAction::JumpInOrWalk);
  shieldArena.OnBlow = BlowRule::Shield;
  shieldArena.Shot = ShotStyle::ArenaSwing;
  // The arena swing schedules its own next round, so the release must not schedule another.
  shieldArena.AfterRelease = Rearm::Never;
  shieldArena.ShowsHealthbar = true;
  shieldArena.Skin.Armour = true;

  EnemyKind& ninja = at(EnemyState::Ninja) = Row(SearchReaction::JumpInOrDash, ArenaAction::Walk);
  ninja.Zigzags = true;
  ninja.SlowDownLog = "Call slow down by shield";

  EnemyKind& shieldBarrel = at(EnemyState::ShieldBarrel) =
      Row(SearchReaction::ShootOnce, ArenaAction::Nothing);
  shieldBarrel.OnBlow = BlowRule::Armour;
  shieldBarrel.Shot = ShotStyle::BarrelSwing;
  shieldBarrel.ShowsHealthbar = true;
  shieldBarrel.ThrowsBombs = true;
  shieldBarrel.SlowDownLog = "Call slow down by shield barrel";
  shieldBarrel.Skin = {.Projectile = true, .Armour = true};

  EnemyKind& training = at(EnemyState::TestEnemy) =
      Row(SearchReaction::ShootNow, ArenaAction::Nothing);
  training.Shot = ShotStyle::EndlessSwing;
  training.AfterRelease = Rearm::Always;
  // The new projectile is due half a second before the shot that needs it; the wood barrel keeps
  // the same gap with 1.6 and 2.1.
  training.NewProjectileAfter = 3.5f;
  training.NextShotAfter = 4.0f;
  training.HurtByReturns = false;

  EnemyKind& woodBarrel = at(EnemyState::WoodBarrel) =
      Row(SearchReaction::ShootNow, ArenaAction::Nothing);
  woodBarrel.Shot = ShotStyle::EndlessSwing;
  woodBarrel.AfterRelease = Rearm::Always;
  woodBarrel.NewProjectileAfter = 1.6f;
  woodBarrel.NextShotAfter = 2.1f;
  woodBarrel.Skin.Projectile = true;

  EnemyKind& shieldRocket = at(EnemyState::RocketWithShield) =
      Row(SearchReaction::ShootOnce, ArenaAction::Nothing);
  shieldRocket.OnBlow = BlowRule::Armour;
  shieldRocket.AtDeath = DeathDrop::Launcher;
  shieldRocket.Shot = ShotStyle::Rocket;
  shieldRocket.ShowsHealthbar = true;
  shieldRocket.RocketGrows = true;
  shieldRocket.Skin = {.Projectile = true, .Launcher = true, .Armour = true};

  EnemyKind& giant = at(EnemyState::GiantBossThrowingEnemies) =
      Row(SearchReaction::Ignore, ArenaAction::ReachForMissile);
  giant.OnBlow = BlowRule::GiantLives;
  giant.Shot = ShotStyle::GiantThrow;
  giant.AfterRelease = Rearm::NextMissile;
  giant.TauntsAtStart = true;
  giant.TauntSpeed = 0.8f;
  return kinds;
}

}  // namespace

const EnemyKind& KindOf(EnemyState state) {
  // Initialised once and never changed, so returned references stay valid and every enemy of a
  // kind shares one row.
  static const std::array<EnemyKind, 16> kinds = MakeKinds();
  // A kind the game does not know stands still, takes one blow and holds nothing.
  static const EnemyKind unknown{};
  // A negative state would convert to a huge index, so the single upper bound check rejects it as
  // well.
  const auto index = static_cast<std::size_t>(state);
  return index < kinds.size() ? kinds[index] : unknown;
}

// Decided by the shot style first; AfterRelease matters only in the default branch.
bool Rearms(const EnemyKind& kind, std::int32_t projectiles) {
  switch (kind.Shot) {
    case ShotStyle::None:
    case ShotStyle::GiantThrow:
      return false;
    case ShotStyle::ArenaSwing:
      // The arena swing counts even its last projectile, so 1 is enough here, while the default
      // branch needs 2 unless the kind always rearms.
      return projectiles >= 1;
    default:
      return kind.AfterRelease == Rearm::Always || projectiles > 1;
  }
}

}  // namespace klonkeroo
