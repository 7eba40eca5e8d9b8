// Frame control and the free camera: pause holds the game, a step runs exactly one frame, the
// tools' time scale slows the clock, and the free camera lends its pose to the draw only.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/devtools/DevRenderer.h"
#include "platform/render/Camera.h"
#include "tests/devtools/DevToolsFixture.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

json State(const TempDirectory& data) {
  std::ifstream in(data.Path() / "dev" / "state.json");
  return json::parse(in, nullptr, false);
}

TEST_F(DevToolsTest, PauseHoldsTheGameAndAStepRunsOneFrame) {
  ASSERT_TRUE(Open("Level"));
  Frames(3);
  const std::int64_t frames = GetEngine().GetTime().FrameCount;
  Tools().SetPaused(true);
  EXPECT_FALSE(Tools().RunFrame(0.1));
  EXPECT_FALSE(Tools().RunFrame(0.1));
  EXPECT_EQ(GetEngine().GetTime().FrameCount, frames);
  const double time = GetEngine().GetTime().UnscaledTime;
  Tools().StepOneFrame();
  EXPECT_TRUE(Tools().RunFrame(0.5));
  EXPECT_EQ(GetEngine().GetTime().FrameCount, frames + 1);
  EXPECT_NEAR(GetEngine().GetTime().UnscaledTime - time, DevTools::kStepSeconds, 1e-9);
  EXPECT_FALSE(Tools().RunFrame(0.1)) << "one step is one frame";
  EXPECT_EQ(Tools().FramesStepped(), 1);
  const json state = State(Data());
  EXPECT_EQ(state["paused"], true);
  EXPECT_EQ(state["framesStepped"], 1);
  // A step asked for while running is no step.
  Tools().SetPaused(false);
  Tools().StepOneFrame();
  Tools().SetPaused(true);
  EXPECT_FALSE(Tools().RunFrame(0.1));
}

TEST_F(DevToolsTest, TheTimeScaleSlowsTheClockOnTopOfTheGamesOwn) {
  ASSERT_TRUE(Open("Level"));
  Tools().SetTimeScale(0.25f);
  GetEngine().GetTime().TimeScale = 0.5f;
  const double unscaled = GetEngine().GetTime().UnscaledTime;
  const double game = GetEngine().GetTime().GameTime;
  Tools().RunFrame(0.04);
  EXPECT_NEAR(GetEngine().GetTime().UnscaledTime - unscaled, 0.01, 1e-9);
  EXPECT_NEAR(GetEngine().GetTime().GameTime - game, 0.005, 1e-9);
  Tools().SetTimeScale(100.0f);
  EXPECT_FLOAT_EQ(Tools().TimeScale(), DevTools::kMaxTimeScale);
}

class PoseRecorder final : public FrameRenderer {
 public:
  explicit PoseRecorder(Transform& camera) : _camera(camera) {}
  void Render() override {
    Position = _camera.Position();
    ++Draws;
  }
  Vector3 Position;
  int Draws = 0;

 private:
  Transform& _camera;
};

TEST_F(DevToolsTest, TheFreeCameraFliesAndLendsItsPoseToTheDrawOnly) {
  ASSERT_TRUE(Open("Level"));
  Transform& camera = Object("Camera").GetTransform();
  PoseRecorder recorder(camera);
  DevRenderer renderer(recorder, Tools());
  ASSERT_TRUE(Tools().SetFreeCamera(true));
  EXPECT_EQ(Tools().Flyer().Position(), camera.Position());
  FlyInput input;
  input.Forward = 1.0f;
  Tools().Flyer().Fly(input, 0.5f);
  // The camera looks along +z: half a second forward is three metres further on.
  const Vector3 flown = camera.Position() + Vector3(0, 0, 3);
  EXPECT_LT((Tools().Flyer().Position() - flown).Magnitude(), 1e-4f);
  renderer.Render();
  EXPECT_LT((recorder.Position - flown).Magnitude(), 1e-4f);
  EXPECT_EQ(camera.Position(), Vector3(0, 2, -8)) << "the game's camera was left moved";
  const auto view = Tools().View(100, 100);
  ASSERT_TRUE(view.has_value());
  EXPECT_LT((view->Position - flown).Magnitude(), 1e-4f);
  // Reattached, the game's camera is drawn from again.
  Tools().SetFreeCamera(false);
  renderer.Render();
  EXPECT_EQ(recorder.Position, Vector3(0, 2, -8));
  EXPECT_EQ(recorder.Draws, 2);
}

}  // namespace
}  // namespace klonkeroo::test
