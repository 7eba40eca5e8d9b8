#include "tests/path/PathFixture.h"

#include <filesystem>

#include "platform/camera/CameraTypes.h"
#include "platform/path/PathTypes.h"
#include "tests/support/BareProject.h"

namespace klonkeroo::test {
namespace {

// Registers the types before the engine member is built, so its loader sees them, and fills
// the test's assets folder.
const std::filesystem::path& PreparedAssets(const TempDirectory& assets) {
  RegisterPathTypes();
  RegisterCameraTypes();
  assets.Write("project.json", test::kBareProject);
  return assets.Path();
}

}  // namespace

void PrintTo(const Vector3& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

PathTest::PathTest() : engine(PreparedAssets(assets)), world(engine.GetWorld()) {
  // One frame first, so what a test adds sees a frame's delta, as in the game.
  Frames(1);
}

void PathTest::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) engine.Frame(dt);
}

GameObject& PathTest::Make(std::string name, const Vector3& position) {
  GameObject& object = world.CreateObject(std::move(name));
  object.GetTransform().SetPosition(position);
  return object;
}

PathSpline& PathTest::MakeSpline(std::vector<Vector3> points, std::string name) {
  PathSpline& spline = Make(std::move(name)).AddComponent<PathSpline>();
  spline.Points = std::move(points);
  return spline;
}

std::vector<std::string> PathTest::Errors() {
  std::vector<std::string> texts;
  for (const RecordedEvent& e : engine.Events().OfType("error")) {
    if (const EventValue* text = e.Find("text")) texts.push_back(std::get<std::string>(*text));
  }
  return texts;
}

testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance) {
  const float off = Vector3::Distance(actual, expected);
  if (off <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << off << " from ("
         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

}  // namespace klonkeroo::test
