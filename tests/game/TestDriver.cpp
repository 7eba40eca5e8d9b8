/*
 * Plays a script of timed steps against the running game and logs its state as key=value lines for
 * tests to parse. On each frame Update hands the steps that have come due to Run, which acts on
 * the controller, player, UI or a named object, and then logs the samples, so a sample shows the
 * effect of that frame's steps. Fields without direct access are reached by name through the
 * registered type information. A step that cannot be run is reported as an engine error and the
 * script carries on. The steps must be listed in ascending time.
 */
#include "tests/game/TestDriver.h"

#include <cstdio>
#include <sstream>
#include <typeindex>
#include <vector>

#include "core/GameController.h"
#include "core/GameTypes.h"
#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Debug.h"
#include "platform/objects/World.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/timing/Time.h"
#include "platform/ui/Image.h"
#include "player/Player.h"
#include "props/Explosive.h"
#include "screens/GameUI.h"
#include "tests/game/BodyWatch.h"
#include "tests/game/DeafStartPanel.h"
#include "tests/game/ThrowWatch.h"

namespace klonkeroo::test {

namespace {

// Reads the leading number and ignores the rest, so "3 death 0" gives 3. A step that does not
// begin with a number makes std::stod throw.
double StepTime(const std::string& step) {
  return std::stod(step);
}

// Run-time state is registered for the report; the driver reads and writes it the same way.
FieldValue Read(const Component& c, const std::string& field) {
  const FieldInfo* info = c.Type()->FindField(field);
  // An unknown field yields a float 0 after the error. ReadFloat passes that on as 0, whereas a
  // caller that asks std::get for another type gets an exception.
  if (info == nullptr) {
    Debug::EngineError("TestDriver: " + c.TypeName() + " has no field " + field);
    return FieldValue(0.0f);
  }
  return info->Get(c, 0);
}

// Integer fields are widened so that counters can be read the same way as factors; any other type
// reads as 0.
float ReadFloat(const Component& c, const std::string& field) {
  const FieldValue v = Read(c, field);
  if (const float* f = std::get_if<float>(&v)) return *f;
  if (const std::int32_t* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
  return 0.0f;
}

void Write(Component& c, const std::string& field, const FieldValue& value) {
  const FieldInfo* info = c.Type()->FindField(field);
  // An unknown name, a field with no setter and a value the setter refuses all end in the same
  // error, and the run goes on.
  if (info == nullptr || !info->Set || !info->Set(c, 0, value)) {
    Debug::EngineError("TestDriver: cannot set " + c.TypeName() + "." + field);
  }
}

}  // namespace

void TestDriver::Update() {
  ++_frames;
  // Several steps may fall due in one frame and then run in list order. Only the next step is
  // looked at, so one listed after a later time waits for it: with 3 before 2, both run at 3. The
  // tolerance keeps rounding from putting a step off by a frame.
  while (_next < Steps.size() && StepTime(Steps[_next]) <= Time::GameTimeExact() + 1e-6)
    Run(Steps[_next++]);
  GameController* controller = GameController::Instance.Get();
  // The test for a positive SampleEvery has to come first, since it also guards the modulo against
  // zero. Frames are counted from the driver's first update, not from the start of the game.
  if (SampleEvery > 0 && _frames % SampleEvery == 0 && controller != nullptr &&
      controller->IsGame())
    Sample();
  // A negative index turns this off. Unlike the player's sample it is logged on every frame,
  // whether or not the game has started.
  if (SampleEnemy >= 0) SampleEnemyNow();
}

namespace {

Enemy* ListedEnemy(std::size_t index) {
  GameController* controller = GameController::Instance.Get();
  return controller != nullptr ? controller->EnemyAt(static_cast<std::int32_t>(index)) : nullptr;
}

}  // namespace

void TestDriver::SampleEnemyNow() {
  Enemy* enemy = ListedEnemy(static_cast<std::size_t>(SampleEnemy));
  if (enemy == nullptr) return;
  const Vector3 p = enemy->GetTransform().Position();
  const std::vector<SkinnedMeshRenderer*> skins =
      enemy->GetGameObject().GetComponentsInChildren<SkinnedMeshRenderer>();
  // Taken from the first skinned mesh only; -1 stands for an enemy without one.
  const float tint = skins.empty() ? -1.0f : skins.front()->Tint.a;
  // What the play camera looks at, by object name ("-" for nothing).
  std::string look = "-";
  // Where several cameras have a target, the last one in the world's object order decides.
  for (GameObject* object : GetGameObject().GetWorld().Objects()) {
    if (const VirtualCamera* camera = object->GetComponent<VirtualCamera>();
        camera != nullptr && camera->LookAt()) {
      look = camera->LookAt()->GetGameObject().Name();
    }
  }
  // The object's name is printed last because its length is not known: a line cut off at the
  // buffer's end loses part of the name rather than a number.
  char line[300];
  std::snprintf(line, sizeof line,
                "enemy t=%.5f x=%.5f y=%.5f z=%.5f yaw=%.4f walk=%d alive=%d jump=%d koef=%.3f "
                "count=%d real=%.5f "
                "tint=%.3f look=%s",
                Time::GameTimeExact(), p.x, p.y, p.z, enemy->GetTransform().EulerAngles().y,
                std::get<bool>(Read(*enemy, "_isGoToPlayer")) ? 1 : 0, enemy->IsAlive ? 1 : 0,
                std::get<bool>(Read(*enemy, "_isJumpingAppearActive")) ? 1 : 0,
                ReadFloat(*enemy, "_ninjaSpeedKoef"),
                static_cast<int>(ReadFloat(*enemy, "_ninjaDirectionCount")), Time::UnscaledTime(),
                tint, look.c_str());
  Debug::Log(line);
}

// Carries out one step. "3 death 0" splits into the time 3, which Update has already used, the
// word death and its argument 0. Each branch also checks that the object it needs exists, so a
// known word without that object ends in the same error as an unknown word. An index or name that
// matches nothing is passed over silently.
void TestDriver::Run(const std::string& step) {
  std::istringstream in(step);
  double at = 0;
  std::string op;
  in >> at >> op;
  GameController* controller = GameController::Instance.Get();
  Player* player = Player::Instance.Get();
  GameUI* ui = GameUI::Instance.Get();
  if (op == "death" && controller != nullptr) {
    std::size_t index = 0;
    in >> index;
    // Raises the death event on the controller directly, without a blow to the enemy. The slot may
    // be empty as well as out of range, so both are checked.
    if (index < controller->Enemies.size() && controller->Enemies[index]) {
      controller->EnemyDeathEvent(*controller->Enemies[index]);
    }
  } else if (op == "deathOf" && controller != nullptr) {
    std::string name;
    in >> name;
    if (GameObject* object = World::Current()->Find(name, true))
      controller->EnemyDeathEvent(*object);
  } else if (op == "slow" && player != nullptr) {
    float limit = 0;
    in >> limit;
    player->TryToEnableSlowDown(limit);
  } else if (op == "release" && player != nullptr) {
    player->DecreaseSlowDownCounter();
  } else if (op == "boost" && player != nullptr) {
    float a = 0, b = 0, c = 0;
    in >> a >> b >> c;
    player->IncreaseSplineSpeed(a, b, c);
  } else if (op == "slowmo" && player != nullptr) {
    Debug::Log(std::string("slowmo ") + (player->TryToEnableSlowMotion() ? "true" : "false"));
  } else if (op == "popup" && ui != nullptr) {
    int open = 0;
    in >> open;
    Write(*ui, "_isPopUpShowed", FieldValue(open != 0));
  } else if (op == "weapon" && player != nullptr) {
    std::string weapon;
    in >> weapon;
    // Any word other than Throwable selects the bat, a missing one included.
    player->Weapon = weapon == "Throwable" ? WeaponMode::Throwable : WeaponMode::Bat;
  } else if (op == "chests" && controller != nullptr) {
    in >> controller->OpenChestMoney;
  } else if (op == "boom") {
    std::string name;
    in >> name;
    GameObject* object = World::Current()->Find(name, true);
    if (Explosive* barrel = object != nullptr ? object->GetComponent<Explosive>() : nullptr)
      barrel->Boom(true);
  } else if (op == "touch") {
    std::string name, tag;
    in >> name >> tag;
    Touch(name, tag);
  } else if (op == "finish" && controller != nullptr) {
    controller->Finish();
  } else if (op == "keys" && ui != nullptr) {
    ui->ShowKeyPanel();
  } else if (op == "start" && controller != nullptr) {
    controller->StartGame();
  } else if (op == "vibrate" && controller != nullptr) {
    // Starts at 1 because a missing argument leaves the variable untouched: "vibrate" alone
    // switches it on, "vibrate 0" off.
    int on = 1;
    in >> on;
    controller->Vibrate = on != 0;
  } else if (op == "sample") {
    Sample();
  } else if (op == "blow" || op == "batblow" || op == "forced") {
    std::size_t index = 0;
    in >> index;
    if (Enemy* enemy = ListedEnemy(index)) {
      // The three words differ only in the two flags: blow passes true and false, batblow false
      // and false, forced true and true. The point of the blow is the enemy's own position.
      const bool taken = enemy->CheckDeathCollider(enemy->GetTransform().Position(),
                                                   op != "batblow", op == "forced");
      Debug::Log("blow " + std::to_string(index) + (taken ? " true" : " false"));
    }
  } else if (op == "strike") {
    std::size_t index = 0;
    std::string way;
    in >> index >> way;
    if (Enemy* enemy = ListedEnemy(index)) Strike(*enemy, way);
  } else if (op == "invoke") {
    std::size_t index = 0;
    std::string name;
    in >> index >> name;
    if (Enemy* enemy = ListedEnemy(index)) enemy->Invoke(name, 0.0f);
  } else if (op == "arena") {
    std::size_t index = 0;
    in >> index;
    if (Enemy* enemy = ListedEnemy(index)) enemy->StartArenaAction();
  } else if (op == "defeat" && player != nullptr) {
    player->DefeatPlayer();
  } else if (op == "revive" && controller != nullptr) {
    controller->Revive();
  } else if (op == "rage" && controller != nullptr) {
    controller->EnableRageMode();
  } else if (op == "huggy" && controller != nullptr) {
    controller->EnableHuggyMode();
  } else if (op == "deaths") {
    // Losses are never saved: a level reloaded by a retry sees the count again.
    if (GlobalGameManager* global = GlobalGameManager::Instance.Get()) in >> global->DeathCount;
  } else if (op == "coins" && controller != nullptr) {
    in >> controller->MoneyOnLevel;
  } else {
    Debug::EngineError("TestDriver: cannot run step '" + step + "'");
  }
}

// Acts out a whole swing in order: the hands are moved off their aim, the blow lands, then the bat
// touches the body. The hands have to move first for the blow to find them displaced in the chosen
// direction.
void TestDriver::Strike(Enemy& enemy, const std::string& way) {
  Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  // The hands sit off their aim the way a swing in that direction leaves them.
  const Vector3 offset = way == "side"   ? Vector3{0.5f, 0.1f, 0}
                         : way == "down" ? Vector3{0.1f, 0.5f, 0}
                                         : Vector3{0.1f, -0.5f, 0};
  // With no pivot the hands stay where they are and the blow still follows. For "side" they end up
  // 0.5 across and 0.1 up from the aim, so the sideways part is the larger; any word but side and
  // down takes the last offset.
  auto* pivot = dynamic_cast<Transform*>(std::get<Object*>(Read(*player, "_rotatePoint")));
  const Vector3 aim = std::get<Vector3>(Read(*player, "_targetMoveHandsPos"));
  if (pivot != nullptr) pivot->SetLocalPosition(aim + offset);
  enemy.CheckDeathCollider(enemy.GetTransform().Position(), true, false);
  // The bat then meets the chest bone of the fallen body.
  const FieldInfo* bones = enemy.Type()->FindField("_ragdollRb");
  // Bone 13 is read below, so the list needs at least 14 entries; a shorter one counts as having
  // no chest.
  auto* chest = bones != nullptr && bones->Count(enemy) > 13
                    ? dynamic_cast<Component*>(std::get<Object*>(bones->Get(enemy, 13)))
                    : nullptr;
  GameObject* bat = nullptr;
  for (GameObject* object : GetGameObject().GetWorld().Objects()) {
    // Inactive objects are passed over, and if several active ones carry the tag the last is used.
    if (object->ActiveInHierarchy() && object->CompareTag("Bat")) bat = object;
  }
  if (chest == nullptr || bat == nullptr) {
    Debug::EngineError("TestDriver: nothing to strike with or at");
    return;
  }
  // Made by hand instead of by the physics. Only the other object is filled in, so a handler that
  // reads more of the collision finds default values.
  Collision collision;
  collision.OtherObject = bat;
  for (const auto& component : chest->GetGameObject().Components())
    component->OnCollisionEnter(collision);
}

// Calls the trigger handlers directly, so the contact does not depend on the physics noticing an
// overlap. An unknown target is ignored before anything is created.
void TestDriver::Touch(const std::string& name, const std::string& tag) {
  GameObject* target = World::Current()->Find(name, true);
  if (target == nullptr) return;
  // What touches it: an object of its own with the tag, where the target is.
  GameObject& toucher = World::Current()->CreateObject("Touch " + tag);
  // Tag, position and collider are all in place before the handlers run, as these may look at the
  // toucher through the collider they are given. The toucher is not removed afterwards.
  toucher.SetTag(tag);
  toucher.GetTransform().SetPosition(target->GetTransform().Position());
  Collider& collider = toucher.AddComponent<SphereCollider>();
  for (const auto& component : target->Components()) component->OnTriggerEnter(collider);
}

void TestDriver::Sample() {
  Player* player = Player::Instance.Get();
  if (player == nullptr) return;
  const PathFollower* follower = player->GetComponent<PathFollower>();
  const GameUI* ui = GameUI::Instance.Get();
  // Here and in the follower's values -1 means that the object to read from is absent, which keeps
  // it apart from a real 0.
  float bar = -1.0f;
  if (ui != nullptr) {
    const FieldValue v = Read(*ui, "_progressBarImage");
    if (const auto* o = std::get_if<Object*>(&v); o != nullptr && *o != nullptr) {
      // The cast is unchecked, so the field must hold an Image whenever it is not null.
      bar = static_cast<Image*>(*o)->FillAmount();
    }
  }
  const Vector3 dir = player->GetBatDirection();
  char line[512];
  // Tests look values up by these keys, so renaming one means changing the tests that read it.
  std::snprintf(
      line, sizeof line,
      "sample t=%.5f koef=%.6f boost=%.6f speed=%.6f pos=%.6f count=%d bar=%.6f dir=%.6f,%.6f,%.6f "
      "h=%.6f v=%.6f timescale=%.6f",
      Time::GameTimeExact(), ReadFloat(*player, "_speedKoef"),
      ReadFloat(*player, "_splineCurrentAccelerationSpeed"),
      follower != nullptr ? follower->Speed : -1.0f,
      follower != nullptr ? follower->Position : -1.0f,
      static_cast<int>(ReadFloat(*player, "_currentSlowDownObjectCount")), bar, dir.x, dir.y, dir.z,
      player->GetHorizontalDirection(), player->GetVerticalDirection(), Time::TimeScale());
  Debug::Log(line);
}

// May be called by any number of tests in one process. The four calls at the top run each time,
// before the check for the driver, so each of them has to tolerate being repeated; the driver
// itself is registered once.
void RegisterTestTypes() {
  RegisterGameTypes();
  RegisterBodyWatch();
  RegisterDeafStartPanel();
  RegisterThrowWatch();
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(TestDriver))) != nullptr) return;
  registry.Register<TestDriver>("TestDriver")
      .Field("Steps", &TestDriver::Steps)
      .Field("SampleEvery", &TestDriver::SampleEvery)
      .Field("SampleEnemy", &TestDriver::SampleEnemy);
}

}  // namespace klonkeroo::test
