#pragma once
// An engine for the props with the game's rig, sound manager and saved progress in memory: sounds
// and log lines are recorded as events, and blows are delivered as the physics would deliver them,
// from a collider on an object with the blow's tag.

#include <string>
#include <vector>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/events/EventLog.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "services/sounds/GameClips.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo {
class Collider;
class Enemy;
class Rigidbody;
}  // namespace klonkeroo

namespace klonkeroo::test {

class PropTest : public ComponentTest {
 protected:
  PropTest();
  ~PropTest() override;

  // A collider on a new object tagged `tag` ("" for none) at `at`.
  Collider& Striker(const std::string& tag, Vector3 at = {});
  Enemy& MakeEnemy(const std::string& name, Vector3 at = {});
  // `count` dynamic pieces under a new container below `parent`, one metre out along x, y, z...
  std::vector<Rigidbody*> Pieces(Transform& parent, const std::string& name, int count);
  // Names of the sounds played since the last call.
  std::vector<std::string> TakeSounds();
  bool Logged(const std::string& text);
  // Frames until `done` holds or `limit` frames pass; true when it held.
  template <class F>
  bool FramesUntil(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  Rig rig;
  MemoryPrefsStore prefs;
  RecordingAudioDevice recorder{engine.Events()};
  std::shared_ptr<const ClipLibrary> clips = GameClipLibrary();
};

}  // namespace klonkeroo::test
