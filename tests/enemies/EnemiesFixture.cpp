/*
 * Runs an engine over a temporary assets folder and sets component fields through the type
 * registry, as scene data. The folder is prepared while the engine member is being initialised, so
 * types and project file are in place before the engine exists. A field that is missing, is not
 * scene data or does not take the value raises std::logic_error, which ends the test instead of
 * letting it go on with a half-built scene.
 */
#include "tests/enemies/EnemiesFixture.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "enemies/HealthbarTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/TypeRegistry.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

// Registers the types before the engine member is built, so its loader sees them.
const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  RegisterRenderTypes();
  RegisterHealthbarTypes();
  assets.Write("project.json", test::kBareProject);
  return assets.Path();
}

const FieldInfo& SceneField(const Component& component, std::string_view field) {
  const ComponentType* type = component.Type();
  if (type == nullptr) throw std::logic_error("an unregistered component");
  const FieldInfo* info = type->FindField(field);
  if (info == nullptr || info->Access != FieldAccess::SceneData) {
    throw std::logic_error(type->Name + " has no scene field " + std::string(field));
  }
  return *info;
}

}  // namespace

// Members are initialised in the order the class declares them, so assets has to stay ahead of
// engine, and engine ahead of world.
EnemiesTest::EnemiesTest() : engine(PreparedAssets(assets)), world(engine.GetWorld()) {
  // One frame first, so a routine started by a test sees a frame's delta, as in the game.
  Frames(1);
}

void EnemiesTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

void EnemiesTest::Seconds(float seconds) {
  // Rounded up to whole frames: 0.35 s is 22.4 frames of 1/64 s, so 23 are run, or about 0.359 s.
  Frames(static_cast<int>(std::ceil(seconds / kDt)));
}

GameObject& EnemiesTest::Make(std::string name, Transform* parent) {
  return world.CreateObject(std::move(name), parent);
}

void EnemiesTest::SetField(Component& component, std::string_view field, const FieldValue& value) {
  // A single-valued field is written at index 0.
  if (!SceneField(component, field).Set(component, 0, value)) {
    throw std::logic_error("the value does not fit " + std::string(field));
  }
}

void EnemiesTest::SetArray(Component& component, std::string_view field,
                           const std::vector<FieldValue>& values) {
  const FieldInfo& info = SceneField(component, field);
  if (!info.IsArray) throw std::logic_error(std::string(field) + " is not an array");
  // Sized before it is filled, so every index written below exists. An empty list leaves the array
  // empty.
  info.Resize(component, values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!info.Set(component, i, values[i])) {
      throw std::logic_error("a value does not fit " + std::string(field));
    }
  }
}

}  // namespace klonkeroo::test
