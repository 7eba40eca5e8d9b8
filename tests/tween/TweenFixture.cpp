/*
 * Builds the small engine each tween test runs in and gives the tests their helpers. Construction
 * first registers the component types and writes a project file and a scene into the test's own
 * temporary folder, then starts the engine over that folder, adds a host object and runs one
 * frame. Tests then start routines on the host, step the engine by fixed frames and read back the
 * running count or the recorded errors. The type registry is shared by the whole process, while
 * the folder, engine and world belong to one test.
 */
#include "tests/tween/TweenFixture.h"

#include <filesystem>

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/camera/CameraTypes.h"
#include "platform/path/PathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scenes/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

// A scene with every facility type and each of its scene fields set to a value that is not
// its default, so the facility tests can see that files reach them.
constexpr const char* kFacilitiesScene = R"({
  "objects": [
    {"id": "Panel", "components": [
      {"type": "Image", "fields": {"Color": [1, 0, 0, 0.5], "FillAmount": 0.25,
                                    "RaycastTarget": false, "Sprite": "Heart"}},
      {"type": "RectTransform", "fields": {"AnchoredPosition": [10, 20, 0],
                                            "SizeDelta": [300, 40, 0]}},
      {"type": "Button", "fields": {"Interactable": false}}]},
    {"id": "Backdrop", "components": [{"type": "RawImage", "fields": {"Color": [0, 0, 1, 0.3]}}]},
    {"id": "Label", "components": [{"type": "Text", "fields": {"Text": "Level 3",
                                                               "Color": [0, 1, 0, 1]}}]},
    {"id": "Crate", "components": [
      {"type": "MeshRenderer", "fields": {"Materials": ["Wood", "Metal"]}},
      {"type": "SphereCollider", "fields": {"IsTrigger": true, "Radius": 2, "Center": [0, 1, 0]}},
      {"type": "Rigidbody", "fields": {"Velocity": [1, 2, 3], "AngularVelocity": [0, 3.14, 0],
                                        "IsKinematic": true, "UseGravity": false, "Mass": 4}},
      {"type": "ParticleSystem", "fields": {"PlayOnAwake": true}}]},
    {"id": "Body", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"Materials": ["Skin"],
                                                  "BlendShapeWeights": [0, 50]}},
      {"type": "Animator", "fields": {"Speed": 0.5, "DefaultState": "Idle"}}]},
    {"id": "Coin", "components": [
      {"type": "SpriteRenderer", "fields": {"Color": [1, 1, 0, 1], "Sprite": "Coin"}},
      {"type": "TextMesh", "fields": {"Text": "+10", "Color": [1, 1, 1, 0.5]}}]},
    {"id": "Eye", "components": [
      {"type": "Camera", "fields": {"FieldOfView": 40, "OrthographicSize": 3, "Orthographic": true}},
      {"type": "CameraNoise", "fields": {"AmplitudeGain": 2, "FrequencyGain": 3}},
      {"type": "PathFollower", "fields": {"Follow": true, "Speed": 7, "Position": 0.5}}]}
  ]
})";

// Registers every type before the engine member is built, so its loader sees them, and fills
// the test's assets folder.
const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  // A function-local static runs its initializer once per process, although this function runs for
  // every test. The registry is global, so later fixtures find the types already there and do not
  // register them again.
  static const bool registered = [] {
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterCameraTypes();
    RegisterAnimationTypes();
    RegisterPhysicsTypes();
    RegisterPathTypes();
    RegisterAudioTypes();
    TypeRegistry::Global().Register<Host>("Host");
    return true;
  }();
  (void)registered;
  // Unlike the types, the files are written on every call, because each test has a new folder.
  assets.Write("project.json", test::kBareProject);
  assets.Write("scenes/Facilities.json", kFacilitiesScene);
  return assets.Path();
}

}  // namespace

// Members are built in the order the header declares them, not the order written here: assets,
// engine, world, hostObject, host. Each one uses the one before it, so moving a declaration in the
// header could read a member that is not built yet.
TweenTest::TweenTest()
    : engine(PreparedAssets(assets)),
      world(engine.GetWorld()),
      hostObject(world.CreateObject("Host")),
      host(hostObject.AddComponent<Host>()) {
  // One frame first, so a routine started by a test sees a frame's delta, as in the game.
  Frames(1);
}

// The whole engine is stepped, not just the routines. A count of zero runs nothing, and a test may
// mix frame lengths by passing its own dt.
void TweenTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

GameObject& TweenTest::Make(std::string name, Transform* parent) {
  return world.CreateObject(std::move(name), parent);
}

// Collects the messages of the recorded "error" events as copies. An event without a "text" field
// is skipped, so an empty result means no error with a text, and the size may be less than the
// number of error events. A "text" that holds something other than a string makes std::get throw.
std::vector<std::string> TweenTest::Errors() {
  std::vector<std::string> texts;
  for (const RecordedEvent& e : engine.Events().OfType("error")) {
    if (const EventValue* text = e.Find("text")) texts.push_back(std::get<std::string>(*text));
  }
  return texts;
}

}  // namespace klonkeroo::test
