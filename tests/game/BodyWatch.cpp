/*
 * Follows every enemy from life into death and measures its ragdoll from then on. Update keeps a
 * table of enemies, filled by Rescan at each scene change and every 30th frame; Rescan takes in
 * living enemies only, because limb lengths have to be read before the body falls apart. Once an
 * enemy is seen dead, Check runs on it each frame and keeps the worst figures, passing what goes
 * past a margin to Fault.
 */
#include "tests/game/BodyWatch.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "core/GameTypes.h"
#include "enemies/Enemy.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo::test {
namespace {

// Null stands for every failure alike: no such field, an index past the end, or a value that is
// not an object reference.
Object* ReadRef(const Component& c, const std::string& field, std::size_t index) {
  const FieldInfo* info = c.Type()->FindField(field);
  if (info == nullptr || index >= info->Count(c)) return nullptr;
  const FieldValue value = info->Get(c, index);
  const auto* object = std::get_if<Object*>(&value);
  return object != nullptr ? *object : nullptr;
}

std::size_t CountOf(const Component& c, const std::string& field) {
  const FieldInfo* info = c.Type()->FindField(field);
  return info != nullptr ? info->Count(c) : 0;
}

std::string At(const Vector3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void BodyWatch::Update() {
  const std::string scene = SceneManager::GetActiveSceneName();
  // The old level's entries go before anything reads them, and the new level is scanned at once
  // rather than at the next 30th frame.
  if (scene != _scene) {
    _scene = scene;
    _enemies.clear();
    _refs.clear();
    Rescan();
  } else if (Frames % 30 == 0) {
    Rescan();
  }
  ++Frames;
  for (Ref<Enemy>& ref : _refs) {
    Enemy* enemy = ref.Get();
    if (enemy == nullptr) continue;
    // Finds an entry and never makes an empty one, since Rescan adds to _refs and _enemies
    // together.
    Watched& watched = _enemies[enemy];
    // Dead is never taken back, so an enemy counts once. DiedAt is set before Check runs in this
    // same frame, so the distance from it starts at zero.
    if (!watched.Dead && !enemy->IsAlive) {
      watched.Dead = true;
      ++Deaths;
      if (watched.Pelvis != nullptr) watched.DiedAt = watched.Pelvis->Position();
    }
    if (watched.Dead) Check(watched, scene + "/" + enemy->GetGameObject().Name());
  }
}

void BodyWatch::Rescan() {
  World* world = World::Current();
  if (world == nullptr) return;
  // An enemy of a level that was left may have its place taken by a new one: forget the gone.
  for (auto it = _refs.begin(); it != _refs.end();) {
    if (it->Get() == nullptr) {
      it = _refs.erase(it);
    } else {
      ++it;
    }
  }
  // Entries are keyed by address, so a stale one would make a new enemy at that address look known
  // and leave it with the old one's bones.
  std::erase_if(_enemies, [&](const auto& entry) {
    return std::none_of(_refs.begin(), _refs.end(),
                        [&](const Ref<Enemy>& ref) { return ref.Get() == entry.first; });
  });
  for (GameObject* object : world->Objects()) {
    if (object->Name() == "Ground Collider") {
      if (const BoxCollider* box = object->GetComponent<BoxCollider>()) {
        // A size of 10 at scale 4 gives a half of 20; around a centre at 5 the ground then runs
        // from -15 to 25.
        const Vector3 half = Vector3::Scale(box->Size, object->GetTransform().LossyScale()) * 0.5f;
        const Vector3 centre = object->GetTransform().TransformPoint(box->Center);
        _groundLow = centre - half;
        _groundHigh = centre + half;
        _hasGround = true;
      }
    }
    Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy == nullptr || !enemy->IsAlive || _enemies.contains(enemy)) continue;
    Watched watched;
    watched.Pelvis = dynamic_cast<Rigidbody*>(ReadRef(*enemy, "_flyingRb", 0));
    if (watched.Pelvis == nullptr) continue;
    const Transform& pelvis = watched.Pelvis->GetTransform();
    for (std::size_t i = 0; i < CountOf(*enemy, "_ragdollRb"); ++i) {
      auto* bone = dynamic_cast<Rigidbody*>(ReadRef(*enemy, "_ragdollRb", i));
      if (bone == nullptr) continue;
      // The limb between pelvis and bone: every link of the chain, as laid out while alive.
      float limb = 0.0f;
      // Climbs from the bone to the pelvis, adding up the links: a shin 0.4 from a thigh that is
      // 0.1 from the pelvis gets a limb of 0.5. The pelvis itself gets 0.
      const Transform* t = &bone->GetTransform();
      for (; t != nullptr && t != &pelvis; t = t->Parent()) {
        if (t->Parent() != nullptr)
          limb += Vector3::Distance(t->Position(), t->Parent()->Position());
      }
      if (t == nullptr) continue;  // not under the pelvis: not part of this body
      watched.Bones.push_back(bone);
      watched.Limbs.push_back(limb);
    }
    _enemies.emplace(enemy, std::move(watched));
    _refs.emplace_back(enemy);
  }
}

void BodyWatch::Check(Watched& watched, const std::string& name) {
  if (watched.Pelvis == nullptr) return;
  // Off makes this count once a body; while it is off, nothing is measured.
  if (!watched.Pelvis->GetGameObject().ActiveInHierarchy()) {
    if (!watched.Off) {
      watched.Off = true;
      ++SwitchedOff;
      Fault(name + " was switched off");
    }
    return;
  }
  const Vector3 pelvis = watched.Pelvis->Position();
  Farthest = std::max(Farthest, Vector3::Distance(pelvis, watched.DiedAt));
  bool torn = false, sunk = false, outside = false;
  for (std::size_t i = 0; i < watched.Bones.size(); ++i) {
    const Vector3 p = watched.Bones[i]->Position();
    // Negative for a bent limb, as the straight distance is then shorter than the chain.
    const float beyond = Vector3::Distance(p, pelvis) - watched.Limbs[i];
    WorstStretch = std::max(WorstStretch, beyond);
    Lowest = std::min(Lowest, p.y);
    const float ground = _hasGround ? _groundHigh.y : 0.0f;
    // The flags allow one fault of each kind per body and frame. The bone named is the first past
    // the margin, not the worst, while WorstStretch and Lowest still take in every bone.
    if (beyond > StretchMargin && !torn) {
      torn = true;
      Fault(name + ": " + watched.Bones[i]->GetGameObject().Name() + " is " +
            std::to_string(beyond) + " m beyond its limb");
    }
    if (p.y < ground - SinkMargin && !sunk) {
      sunk = true;
      Fault(name + ": " + watched.Bones[i]->GetGameObject().Name() + " is below the ground at " +
            At(p));
    }
    if (_hasGround && !outside &&
        (p.x < _groundLow.x || p.x > _groundHigh.x || p.z < _groundLow.z || p.z > _groundHigh.z)) {
      outside = true;
      Fault(name + ": " + watched.Bones[i]->GetGameObject().Name() +
            " is past the ground's edge at " + At(p));
    }
  }
  Torn += torn;
  Sunk += sunk;
  Outside += outside;
}

void BodyWatch::Fault(const std::string& what) {
  if (FirstFault.empty()) FirstFault = what;
  // The count goes on past 12 but the text stops growing, so a body that stays torn cannot flood
  // the report.
  if (++_faults <= 12) Faults += what + "\n";
}

void RegisterBodyWatch() {
  RegisterGameTypes();
  TypeRegistry& registry = TypeRegistry::Global();
  // Makes a second call harmless: the type is registered only if it is not there yet.
  if (registry.Find(std::type_index(typeid(BodyWatch))) != nullptr) return;
  registry.Register<BodyWatch>("BodyWatch")
      .Field("StretchMargin", &BodyWatch::StretchMargin)
      .Field("SinkMargin", &BodyWatch::SinkMargin)
      .State("Deaths", &BodyWatch::Deaths)
      .State("Frames", &BodyWatch::Frames)
      .State("WorstStretch", &BodyWatch::WorstStretch)
      .State("Lowest", &BodyWatch::Lowest)
      .State("Farthest", &BodyWatch::Farthest)
      .State("Torn", &BodyWatch::Torn)
      .State("Sunk", &BodyWatch::Sunk)
      .State("Outside", &BodyWatch::Outside)
      .State("SwitchedOff", &BodyWatch::SwitchedOff)
      .State("FirstFault", &BodyWatch::FirstFault)
      .State("Faults", &BodyWatch::Faults);
}

}  // namespace klonkeroo::test
