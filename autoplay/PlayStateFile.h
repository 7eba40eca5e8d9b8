#pragma once
// `play --state-file PATH`: after every frame the game writes what a player would see into a
// small JSON file, replaced whole (written beside it, then renamed), so that a script or a test
// can wait for the state it needs instead of guessing how long the game takes:
//   frame, time (real seconds), scene, level, money (saved), sound (on or off), screen ("none",
//   "start", "play", "win", "lose", "offer"), riding, playerAlive, enemiesAlive, enemiesDead,
//   lesson (the lesson shown: 0, 1, 2, or -1), chestRoom, advert (the stand-in advert covers the
//   screen), and buttons: every button a press would reach now, with its operation, object path,
//   centre in window pixels (x from the left, y from the top) and how long it has stood still there
//   (it may be sliding in); and paused: the window lost its focus and the game stands still until a
//   press.
// It lives across scene loads, beside the attract mode's bot if there is one.

#include <map>
#include <string>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class PlayStateFile : public Component {
 public:
  std::string Path;

  void LateUpdate() override { Write(false); }
  // The frame loop writes the state of a game that stands still itself, once.
  void Write(bool paused);

 private:
  std::string Describe(bool paused);
  std::string DescribeButtons();

  struct Still {
    Vector2 Centre;
    float Since = 0.0f;
  };
  // Where each reachable button stood, by object path, and since when.
  std::map<std::string, Still> _buttons;
  bool _failed = false;
  bool _paused = false;
};

}  // namespace klonkeroo
