// Level hot reload: a changed scene file or prefab of the open level is read again and the level
// replaced where the ride had got to; a broken one leaves the level running and says why.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/path/PathFollower.h"
#include "platform/render/Light.h"
#include "tests/devtools/DevToolsFixture.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

constexpr const char* kCrate = R"({"objects": [{"id": "Crate", "name": "Crate", "components": [
  {"type": "Light", "fields": {"Intensity": 0.25}}]}]})";

class HotReloadTest : public DevToolsTest {
 protected:
  HotReloadTest() {
    json level = json::parse(kLevel);
    level["objects"].push_back(
        json::parse(R"({"id": "Crate1", "prefab": "Crate", "position": [2, 0, 2]})"));
    _level = level;
    Write("scenes/Level.json", level.dump(1));
    Write("prefabs/Crate.json", kCrate);
    Write("prefabs/Unused.json", kCrate);
  }

  float Ride() { return Object("Rider").GetComponent<PathFollower>()->Position; }

  // Runs frames until the tools have reloaded `reloads` times or refused a change; the ride
  // position just before the frame that did it goes to `rideBefore`.
  bool FramesUntil(const std::function<bool()>& done, float* rideBefore = nullptr) {
    for (int i = 0; i < 600; ++i) {
      if (rideBefore) *rideBefore = Ride();
      Tools().RunFrame(DevTools::kStepSeconds);
      if (rideBefore) *rideBefore = Ride();
      Tools().AfterFrame(DevTools::kStepSeconds);
      if (done()) return true;
    }
    return false;
  }

  json _level;
};

TEST_F(HotReloadTest, AChangedSceneFileReloadsTheLevelWhereTheRideWas) {
  ASSERT_TRUE(Open("Level"));
  ASSERT_TRUE(FramesUntil([&] { return Ride() > 0.05f; }));
  GameObject* oldLamp = &Object("Lamp");
  json changed = _level;
  changed["objects"].push_back(
      json::parse(R"({"id": "Added", "name": "Added", "components": []})"));
  Write("scenes/Level.json", changed.dump(1));
  float before = 0.0f;
  ASSERT_TRUE(FramesUntil([&] { return Tools().Reloader().Reloads() == 1; }, &before));
  EXPECT_NE(GetEngine().GetWorld().Find("Added"), nullptr);
  EXPECT_NE(&Object("Lamp"), oldLamp) << "the level was not replaced";
  EXPECT_FLOAT_EQ(Ride(), before);
  EXPECT_GT(Ride(), 0.05f);
  EXPECT_TRUE(Tools().Reloader().Error().empty());
}

TEST_F(HotReloadTest, AChangedPrefabOfTheLevelReloadsItAndAnUnusedOneDoesNot) {
  ASSERT_TRUE(Open("Level"));
  Write("prefabs/Unused.json", R"({"objects": [{"id": "U", "name": "U", "components": []}]})");
  // A second of frames is four looks at the files: enough for a change to be taken up.
  for (int i = 0; i < 60; ++i) {
    Tools().RunFrame(DevTools::kStepSeconds);
    Tools().AfterFrame(DevTools::kStepSeconds);
  }
  EXPECT_EQ(Tools().Reloader().Reloads(), 0);
  EXPECT_FLOAT_EQ(Object("Crate").GetComponent<Light>()->Intensity, 0.25f);
  Write("prefabs/Crate.json", R"({"objects": [{"id": "Crate", "name": "Crate", "components": [
    {"type": "Light", "fields": {"Intensity": 0.75}}]}]})");
  ASSERT_TRUE(FramesUntil([&] { return Tools().Reloader().Reloads() == 1; }));
  EXPECT_FLOAT_EQ(Object("Crate").GetComponent<Light>()->Intensity, 0.75f);
}

TEST_F(HotReloadTest, ABrokenFileLeavesTheLevelRunningAndShowsTheLoadersMessage) {
  ASSERT_TRUE(Open("Level"));
  Tools().Select(&Object("Lamp"));
  GameObject* lamp = &Object("Lamp");
  json broken = _level;
  broken["objects"][0]["components"][0]["fields"]["Wideness"] = 3;
  Write("scenes/Level.json", broken.dump(1));
  ASSERT_TRUE(FramesUntil([&] { return !Tools().Reloader().Error().empty(); }));
  EXPECT_EQ(Tools().Reloader().Error(),
            "scenes/Level.json: objects[0] ('Camera').components[0] (Camera).Wideness: Camera has "
            "no field \"Wideness\"");
  EXPECT_EQ(Tools().Reloader().Reloads(), 0);
  EXPECT_EQ(&Object("Lamp"), lamp) << "the running level was replaced";
  EXPECT_EQ(Tools().Selected(), lamp);
  const float ride = Ride();
  for (int i = 0; i < 10; ++i) Tools().RunFrame(DevTools::kStepSeconds);
  EXPECT_GT(Ride(), ride) << "the level stopped";
  // The overlay's state says so too.
  std::ifstream in(Data().Path() / "dev" / "state.json");
  const json state = json::parse(in);
  EXPECT_EQ(state["reloadError"], Tools().Reloader().Error());

  // Mended, the file is taken up and the error goes.
  Write("scenes/Level.json", _level.dump(1));
  ASSERT_TRUE(FramesUntil([&] { return Tools().Reloader().Reloads() == 1; }));
  EXPECT_TRUE(Tools().Reloader().Error().empty());
  EXPECT_NE(Tools().Selected(), nullptr)
      << "the object looked at is looked at again after the reload";
  EXPECT_EQ(Tools().Selected(), &Object("Lamp"));
}

}  // namespace
}  // namespace klonkeroo::test
