/*
 * Builds the surroundings a prop test runs in and takes them down again. The constructor points
 * the static preferences, audio and debug hooks at objects the fixture holds, then adds the rig
 * and a sound manager with known clip names; the destructor detaches the hooks. Played sounds and
 * log lines both land in the engine's one event log, which TakeSounds and Logged read back.
 * TakeSounds also empties that log, so ask Logged about earlier lines before taking the sounds.
 */
#include "tests/game/PropFixture.h"

#include "core/GameController.h"
#include "enemies/Enemy.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Prefs.h"
#include "player/Player.h"
#include "services/SoundManager.h"

namespace klonkeroo::test {

PropTest::PropTest() {
  Prefs::Use(&prefs);
  Audio::Use(&recorder, clips.get());
  Debug::SetForced(true, &engine.Events());
  Debug::SetEcho(false);
  rig = MakeRig();
  // Long past any revive, so the safety after one does not keep the player standing.
  Set(*rig.Hands, "_lastReviveTime", -100.0f);
  rig.Controller->Vibrate = false;  // no haptics device in these tests
  GameObject& sounds = Make("Sounds");
  sounds.AddComponent<AudioSource>();
  SoundManager& manager = sounds.AddComponent<SoundManager>();
  Set(manager, "_batHitBox", std::string("bat_hit_box"));
  Set(manager, "_barrelExplode", std::string("barrel_explode_1"));
  Set(manager, "_breakeGlass", std::string("glass_break_1"));
  Set(manager, "_money", std::string("money_1"));
  Set(manager, "_moneyChest", std::string("money_chest"));
  Set(manager, "_cheers", std::string("cheers_1"));
  Set(manager, "_batHitEnemy", std::string("bat_hit_enemy_1"));
}

PropTest::~PropTest() {
  // The hooks were given pointers to the store, the recorder and the clips, and those members are
  // destroyed right after this body, so the hooks must let go first.
  Debug::SetForced(false, nullptr);
  Debug::SetEcho(true);
  Audio::Use(nullptr, nullptr);
  Prefs::Use(nullptr);
}

Collider& PropTest::Striker(const std::string& tag, Vector3 at) {
  GameObject& object = Make(tag.empty() ? "Plain" : tag, nullptr, tag);
  object.GetTransform().SetPosition(at);
  return object.AddComponent<SphereCollider>();
}

Enemy& PropTest::MakeEnemy(const std::string& name, Vector3 at) {
  GameObject& object = Make(name);
  object.GetTransform().SetPosition(at);
  return object.AddComponent<Enemy>();
}

std::vector<Rigidbody*> PropTest::Pieces(Transform& parent, const std::string& name, int count) {
  GameObject& container = Make(name, &parent);
  std::vector<Rigidbody*> pieces;
  for (int i = 0; i < count; ++i) {
    GameObject& piece = Make(name + std::to_string(i), &container.GetTransform());
    // Pieces go round the axes in threes, 0.1 further out each round: pieces 0 to 2 lie at 0.1
    // along x, y and z, and piece 4 at 0.2 along y, since 4 % 3 is 1 and 4 / 3 + 1 is 2.
    Vector3 at;
    (i % 3 == 0 ? at.x : i % 3 == 1 ? at.y : at.z) = 0.1f * static_cast<float>(i / 3 + 1);
    piece.GetTransform().SetLocalPosition(at);
    Rigidbody& body = piece.AddComponent<Rigidbody>();
    body.UseGravity = false;
    pieces.push_back(&body);
  }
  container.SetActive(false);
  return pieces;
}

std::vector<std::string> PropTest::TakeSounds() {
  std::vector<std::string> names;
  for (const RecordedEvent& e : engine.Events().OfType("sound"))
    names.push_back(std::get<std::string>(*e.Find("name")));
  engine.Events().Clear();
  return names;
}

bool PropTest::Logged(const std::string& text) {
  for (const RecordedEvent& e : engine.Events().OfType("log")) {
    if (std::get<std::string>(*e.Find("text")).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace klonkeroo::test
