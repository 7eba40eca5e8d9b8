#pragma once
// A test component that logs every enemy projectile of the running level each frame, and strikes
// the one on its way (let go, not struck yet) when a step says so, the way a bat or a thrown knife
// would: a kinematic body tagged "Bat" or "Knife" put where the projectile is, met by real physics.
//
// Steps are "time operation": "2 strike Bat", "2 strike Knife".
// Each frame, for each projectile (every object with a Bullet, active or not):
//   "bullet t=<game time> id=<n> x= y= z= fly=<0|1> back=<0|1> active=<0|1> speed=<f> ball=<0|1>"
// where id numbers projectiles in the order first seen, fly is flying at the player, back
// flying back after a strike and ball the tag "PlayerBall".

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo::test {

class BulletWatch : public Component {
 public:
  std::vector<std::string> Steps;

  void Update() override;

 private:
  void Strike(const std::string& tag);

  std::size_t _next = 0;
  std::unordered_map<const Object*, int> _ids;
};

void RegisterBulletWatch();

}  // namespace klonkeroo::test
