/*
 * Gives each test an engine of its own and the means to build components and reach their fields by
 * registered name. The project folder is written once and shared by all tests, while engine, world
 * and services belong to one test. Set, Get and Resize all look fields up through Find, so a
 * misspelt name fails the test instead of passing unnoticed.
 */
#include "tests/game/ComponentFixture.h"

#include "core/GameController.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/services/DesktopHapticsService.h"
#include "player/Player.h"
#include "tests/game/TestDriver.h"
#include "tests/support/GameAssets.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

namespace {

const std::filesystem::path& Assets() {
  static test::TempDirectory assets;
  // A static initialiser runs once a process, so the types are registered and the files copied for
  // the first test only. It must come after assets, which it writes into.
  static const bool written = [] {
    RegisterTestTypes();
    CopyGameAssets(assets, {"project.json"});
    return true;
  }();
  (void)written;
  return assets.Path();
}

// Records a failure but does not stop the test, so callers still have to handle null.
const FieldInfo* Find(const Component& component, const std::string& field) {
  const FieldInfo* info =
      component.Type() != nullptr ? component.Type()->FindField(field) : nullptr;
  EXPECT_NE(info, nullptr) << component.TypeName() << " has no field " << field;
  return info;
}

}  // namespace

ComponentTest::ComponentTest() : engine(Assets()), world(engine.GetWorld()) {
  const SceneLoadResult settings = engine.Scenes().Loader().LoadProjectSettings();
  EXPECT_TRUE(settings.Ok) << settings.Error;
  _savedServices = Services::Current();
  // Fills in haptics only where there are none. The change is made on a copy, which leaves the
  // saved set as it was found.
  if (_savedServices.Haptics == nullptr) {
    _haptics = std::make_unique<DesktopHapticsService>(haptics);
    ServiceSet set = _savedServices;
    set.Haptics = _haptics.get();
    Services::Use(set);
  }
}

ComponentTest::~ComponentTest() {
  // Runs before the members are destroyed, so the services never point at a haptics object that is
  // gone.
  Services::Use(_savedServices);
}

GameObject& ComponentTest::Make(const std::string& name, Transform* parent,
                                const std::string& tag) {
  GameObject& object = world.CreateObject(name, parent);
  if (!tag.empty()) {
    EXPECT_TRUE(object.SetTag(tag)) << tag;
  }
  return object;
}

void ComponentTest::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.Frame(kDt);
}

void ComponentTest::Set(Component& component, const std::string& field, const FieldValue& value,
                        std::size_t index) {
  const FieldInfo* info = Find(component, field);
  if (info == nullptr) return;
  // Setting index 2 of an empty array first makes it three long; an array already long enough is
  // left alone.
  if (info->IsArray && info->Count(component) <= index) info->Resize(component, index + 1);
  EXPECT_TRUE(info->Set && info->Set(component, index, value)) << field;
}

FieldValue ComponentTest::Get(const Component& component, const std::string& field,
                              std::size_t index) {
  const FieldInfo* info = Find(component, field);
  return info != nullptr ? info->Get(component, index) : FieldValue(0.0f);
}

ComponentTest::Rig ComponentTest::MakeRig() {
  Rig rig;
  rig.Controller = &Make("Level").AddComponent<GameController>();
  GameObject& body = Make("Player");
  rig.Hands = &body.AddComponent<Player>();
  rig.Pivot = &Make("Pivot", &body.GetTransform()).GetTransform();
  Set(*rig.Hands, "_rotatePoint", Obj(rig.Pivot));
  return rig;
}

void ComponentTest::SetHands(const Rig& rig, Vector3 at, Vector3 aim) {
  // Local to the player's body, so the hands keep their place when the body moves.
  rig.Pivot->SetLocalPosition(at);
  Set(*rig.Hands, "_targetMoveHandsPos", aim);
}

void ComponentTest::Resize(Component& component, const std::string& field, std::size_t size) {
  // Unlike Set, this can also shorten an array.
  if (const FieldInfo* info = Find(component, field)) info->Resize(component, size);
}

}  // namespace klonkeroo::test
