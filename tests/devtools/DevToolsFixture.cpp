/*
 * Writes a small level to a temporary assets folder and opens a headless session on it with the
 * developer tools attached. The constructor only fills the folder, so a derived fixture or a test
 * can still overwrite the files before Open reads them. Open creates the session and the tools, so
 * it has to succeed before Frames, Object or the accessors are used. From then on Frames drives
 * the engine through the tools, and Object looks in the world that the session owns.
 */
#include "tests/devtools/DevToolsFixture.h"

#include <filesystem>

#include "platform/session/PlatformTypes.h"
#include "tests/support/GameAssets.h"

namespace klonkeroo::test {

// References in the level go by id ("Torso", "Spline"), while the tests find objects by name and
// path. The floor's top is at -0.5 + 1/2 = 0, so the ball of radius 0.3 at height 0.3 starts out
// just touching it. The head at 4 with its anchor at -0.4 turns about height 3.6.
const char* const kLevel = R"({"objects": [
  {"id": "Camera", "name": "Camera", "tag": "MainCamera", "position": [0, 2, -8], "components": [{"type": "Camera"}]},
  {"id": "Floor", "name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "fields": {"Size": [20, 1, 20]}}]},
  {"id": "Sensor", "name": "Sensor", "position": [4, 1, 0], "components": [
    {"type": "BoxCollider", "fields": {"IsTrigger": true}}]},
  {"id": "Figure", "name": "Figure", "components": [], "children": [
    {"id": "Torso", "name": "Torso", "position": [0, 3, 0], "components": [
      {"type": "Rigidbody", "fields": {"IsKinematic": true}},
      {"type": "CapsuleCollider", "fields": {"Radius": 0.3, "Height": 1.2}}]},
    {"id": "Head", "name": "Head", "position": [0, 4, 0], "components": [
      {"type": "Rigidbody"},
      {"type": "SphereCollider", "fields": {"Radius": 0.25}},
      {"id": "Neck", "type": "CharacterJoint", "fields": {"ConnectedBody": {"ref": "Torso"}, "Anchor": [0, -0.4, 0]}}]}]},
  {"id": "Ball", "name": "Ball", "position": [-3, 0.3, 0], "components": [
    {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"Radius": 0.3}}]},
  {"id": "Lamp", "name": "Lamp", "components": [{"type": "Light", "fields": {"Intensity": 0.5}}]},
  {"id": "Track", "name": "Track", "components": [
    {"id": "Spline", "type": "PathSpline", "fields": {"Points": [[0, 0, 0], [0, 0, 50]]}}]},
  {"id": "Siding", "name": "Siding", "components": [
    {"id": "Spline2", "type": "PathSpline", "fields": {"Points": [[5, 0, 0], [5, 0, 30]]}}]},
  {"id": "Rider", "name": "Rider", "components": [
    {"type": "PathFollower", "fields": {"Path": {"ref": "Spline"}, "Follow": true, "Speed": 5}}]}
]})";

DevToolsTest::DevToolsTest() {
  CopyGameAssets(_assets, {"project.json", "words"});
  _assets.Write("scenes/Level.json", kLevel);
}

bool DevToolsTest::Open(const std::string& scene) {
  RegisterPlatformTypes();
  SessionOptions options;
  options.Assets = _assets.Path();
  options.DataDirectory = _data.Path().string();
  options.EchoLog = false;
  std::string error, notice;
  _session = GameSession::Open(options, &error, &notice);
  if (!_session) {
    ADD_FAILURE() << error;
    return false;
  }
  const SceneLoadResult loaded = _session->GetEngine().Scenes().LoadNow(scene);
  if (!loaded.Ok) {
    ADD_FAILURE() << loaded.Error;
    return false;
  }
  // Built only once the scene has loaded: after a false return there may be no tools to
  // dereference, which is why tests assert on Open.
  _tools = std::make_unique<DevTools>(_session->GetEngine(), _data.Path() / "dev" / "state.json");
  return true;
}

// RunFrame's answer is ignored, so while the tools are paused this counts calls and not frames the
// game ran.
void DevToolsTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    _tools->RunFrame(DevTools::kStepSeconds);
    _tools->AfterFrame(DevTools::kStepSeconds);
  }
}

GameObject& DevToolsTest::Object(const std::string& path) {
  GameObject* object = GetEngine().GetWorld().Find(path, true);
  if (object == nullptr) {
    ADD_FAILURE() << "no object " << path;
    // ADD_FAILURE does not stop the test, and a reference cannot stand for a missing object, so
    // the run ends here.
    std::abort();
  }
  return *object;
}

}  // namespace klonkeroo::test
