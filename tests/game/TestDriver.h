#pragma once
// A test component that plays a level the way the rest of the game would call into it, at
// given times of scaled game time, and writes what the tests measure as log lines.
//
// Steps are "time operation arguments...":
//   "0.5 death 1"          the level controller hears that Enemies[1] died
//   "0.5 deathOf Stray"    ... that the object named Stray died (not a listed enemy)
//   "1 slow 0.4"           the player gets a slow-down cause with limit 0.4
//   "2 release"            one slow-down cause ends
//   "2 boost 4 0.5 2"      a speed boost (accSpeed accTimer speedTimer)
//   "2 slowmo"             asks for slow motion; logs "slowmo true|false"
//   "2 popup 1"            the rating pop-up opens (1) or closes (0)
//   "2 weapon Throwable"   puts the weapon in hand
//   "2 start"              the level controller starts the level
//   "2 chests 3"           three chests were broken open on the level
//   "2 finish"             the level is won (the controller's Finish)
//   "2 boom Barrel"        the object named Barrel explodes (Explosive.Boom, with success)
//   "2 touch Chest Knife"  a new object tagged Knife enters the triggers of the object named Chest
//   "2 keys"               a key was picked up: the HUD flashes its key panel
//   "2 vibrate 0"          the player's Vibrate setting goes off (1: on)
//   "2 sample"             logs one sample now
//   "1 blow 0"             a blow on Enemies[0] that skips the bat-speed test (a knife, a weight)
//   "1 batblow 0"          a bat blow on Enemies[0]; "1 forced 0" a forced kill (revive, rage)
//                          each logs "blow <index> true|false"
//   "1 strike 0 side"      kills Enemies[0] and strikes its fallen chest with the bat swung
//                          sideways ("side"), down ("down") or up ("up")
//   "1 invoke 0 Name"      schedules the enemy's operation Name now (it runs next frame)
//   "1 arena 0"            the enemy's arena start
//   "1 defeat", "1 revive", "1 rage", "1 huggy"   the player's defeat, the level's revive,
//                          rage mode and huggy mode
//   "0.1 deaths 1"         the manager counts one loss since the last win (as after a retry)
//   "0.5 coins 10"         ten coins were picked up on the level
// With SampleEvery > 0 it also logs a sample every that many frames while the level runs:
//   "sample t=<game time> koef=<f> boost=<f> speed=<f> pos=<f> count=<n> bar=<f>
//    dir=<x>,<y>,<z> h=<f> v=<f> timescale=<f>"
// With SampleEnemy >= 0 it logs that listed enemy every frame:
//   "enemy t=<game time> x=<f> y=<f> z=<f> yaw=<f> walk=<0|1> alive=<0|1> jump=<0|1> koef=<f>
//   count=<n>
//    real=<unscaled time> tint=<the body's tint alpha> look=<what the play camera looks at, or ->"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {
class Enemy;
}

namespace klonkeroo::test {

class TestDriver : public Component {
 public:
  std::vector<std::string> Steps;
  std::int32_t SampleEvery = 0;
  std::int32_t SampleEnemy = -1;

  void Update() override;

 private:
  void Run(const std::string& step);
  void Strike(Enemy& enemy, const std::string& way);
  void Touch(const std::string& name, const std::string& tag);
  void Sample();
  void SampleEnemyNow();

  std::size_t _next = 0;
  std::int64_t _frames = 0;
};

// Registers the game's types, TestDriver and BodyWatch, once.
void RegisterTestTypes();

}  // namespace klonkeroo::test
