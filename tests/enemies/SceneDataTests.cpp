// The health bars and the anchor as scene files set them up: a shield bar on the level's canvas
// floating over an enemy's head, and a bar standing in the world over another.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "enemies/EnemyHealthbar.h"
#include "enemies/EnemyHealthbarUI.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WorldAnchor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "tests/enemies/EnemiesFixture.h"

namespace klonkeroo {
namespace {

using test::CaseName;
using test::PrintTo;

// Loads a whole level from JSON text and checks that the components come out wired and working,
// from the file's fields through to what the bars show. Each test writes its file into the
// fixture's assets, loads it with `LoadNow`, checks the result and then looks objects up by their
// ids. The two bar tests run a frame after loading, before they read positions and scales, since
// the components do their first work there. The ids used here are what the `ref` entries and the
// tests' lookups go by, so renaming one means changing it everywhere. Several refs name objects
// that appear further down, such as `ShieldPanel`, so loading must not depend on the order of the
// entries.
constexpr const char* kLevel = R"({
  "objects": [
    {"id": "Camera", "position": [0, 1.6, -4], "components": [{"type": "Camera"}]},
    {"id": "ShieldEnemy", "position": [1, 0, 6], "children": [
      {"id": "ShieldEnemyHead", "position": [0, 1.7, 0]}]},
    {"id": "Brute", "position": [-2, 0, 9], "children": [
      {"id": "BruteBar", "position": [0, 2.3, 0], "scale": [0.8, 0.8, 0.8],
       "components": [{"type": "EnemyHealthbar", "fields": {
         "_healthBarFiller": {"ref": "BruteBarFiller"},
         "_healthText": {"ref": "BruteBarHealth"},
         "_damageText": {"ref": "BruteBarDamage"}}}],
       "children": [
         {"id": "BruteBarFiller", "scale": [0.4, 1, 1],
          "components": [{"type": "MeshRenderer", "fields": {"Mesh": "Quad"}}]},
         {"id": "BruteBarHealth", "position": [0, 0.25, 0],
          "components": [{"type": "TextMesh", "fields": {"Text": "10", "CharacterSize": 0.2}}]},
         {"id": "BruteBarDamage", "position": [0.4, 0.3, 0],
          "components": [{"type": "TextMesh", "fields": {"Color": [1, 0.2, 0.2, 1]}}]}]}]},
    {"id": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"id": "ShieldBar", "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [220, 48, 0]}},
        {"type": "WorldAnchor", "fields": {"Target": {"ref": "ShieldEnemyHead"},
                                            "Offset": [0, 0.4, 0]}},
        {"type": "EnemyHealthbarUI", "fields": {
          "_healthbarPanel": {"ref": "ShieldPanel"},
          "_filler": {"ref": "ShieldFiller"},
          "_fillerColors": [[0.9, 0.2, 0.2], [1, 0.6, 0.1], [1, 0.9, 0.2], [0.3, 0.8, 1]]}}],
       "children": [
        {"id": "ShieldPanel", "active": false, "components": [
          {"type": "RectTransform", "fields": {"AnchorMin": [0, 0, 0], "AnchorMax": [1, 1, 0],
                                                "SizeDelta": [0, 0, 0]}},
          {"type": "Image", "fields": {"Sprite": "rounded:22", "Color": [0, 0, 0, 0.6],
                                        "RaycastTarget": false}}],
         "children": [
          {"id": "ShieldFiller", "components": [
            {"type": "RectTransform", "fields": {"AnchorMin": [0, 0, 0], "AnchorMax": [1, 1, 0],
                                                  "SizeDelta": [-8, -8, 0]}},
            {"type": "Image", "fields": {"Sprite": "rounded:22", "FillMethod": "Horizontal",
                                          "FillOrigin": "Left", "RaycastTarget": false}}]}]}]}]}
  ]
})";

class SceneData : public test::EnemiesTest {
 protected:
  // Gives the component of type T on the object with this id. A missing object and a missing
  // component both throw, so a misspelt id fails the test with the object's name in the message
  // and no null pointer is followed.
  template <class T>
  T& On(std::string_view object) {
    // The lookup has to reach inactive objects too: `BruteBarDamage` is inactive when the world
    // bar test asks for it.
    GameObject* found = world.Find(object, true);
    if (found == nullptr || found->GetComponent<T>() == nullptr) {
      throw std::logic_error("nothing of the kind on " + std::string(object));
    }
    return *found->GetComponent<T>();
  }
  // Goes through the Transform because every object has one, so this fails only when the object
  // itself is missing.
  GameObject& Object(std::string_view name) { return On<Transform>(name).GetGameObject(); }
};

// Covers the path from the file to the screen: the anchor places the bar, a call by name shows it,
// and a blow sets the filler.
TEST_F(SceneData, AShieldBarOnTheCanvasFloatsOverItsEnemysHeadAndTakesBlows) {
  // The size is set before the frame that places the bar, and the same 720 by 1280 is passed to
  // `ScreenRect` below, so both sides of the comparison are in the same pixels.
  engine.SetScreenSize(720, 1280);
  assets.Write("scenes/Level.json", kLevel);
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Level");
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  Frames(1);

  const Camera& camera = On<Camera>("Camera");
  // The added 0.4 repeats the anchor's `Offset` in the level text. The head stands at (1, 1.7, 6),
  // its parent's position plus its own, so the point projected is (1, 2.1, 6).
  const Vector3 head = On<Transform>("ShieldEnemyHead").Position() + Vector3(0, 0.4f, 0);
  const Vector3 expected = WorldToScreenPoint(camera, head);
  const std::optional<UiRect> bar = UiLayout::ScreenRect(Object("ShieldBar"), 720, 1280);
  ASSERT_TRUE(bar.has_value());
  EXPECT_NEAR(bar->Center().x, expected.x, 0.01f);
  EXPECT_NEAR(bar->Center().y, expected.y, 0.01f);

  // Called by name, as a delayed call with no delay. It runs in the next frame and not inside
  // `Invoke`, so the frame below is needed before the panel is checked.
  On<EnemyHealthbarUI>("ShieldBar").Invoke("ShowHealthbar", 0);
  Frames(1);
  EXPECT_TRUE(Object("ShieldPanel").ActiveSelf());
  On<EnemyHealthbarUI>("ShieldBar").UpdateHealthbar(2, 3);
  // Two blows left picks entry 2 of `_fillerColors`, [1, 0.9, 0.2]. The file gives three numbers,
  // and the missing alpha is read as 1.
  EXPECT_EQ(On<Image>("ShieldFiller").Color, Color(1, 0.9f, 0.2f, 1));
  EXPECT_FLOAT_EQ(On<Image>("ShieldFiller").FillAmount(), 2.0f / 3.0f);
}

// The file gives the bar a scale of 0.8, yet after one frame it is zero: the component hides the
// bar by its scale and must remember the file's value to grow back to it.
TEST_F(SceneData, AWorldBarFromAFileStartsHiddenAndGrowsWhenShown) {
  assets.Write("scenes/Level.json", kLevel);
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Level");
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  Frames(1);
  EXPECT_EQ(On<Transform>("BruteBar").LocalScale(), Vector3::Zero());
  EXPECT_FALSE(Object("BruteBarDamage").ActiveSelf());

  On<EnemyHealthbar>("BruteBar").Invoke("ShowHealthbar", 0);
  // Long enough for the growth to finish, so the scale is compared exactly and not within a
  // tolerance.
  Seconds(0.4f);
  EXPECT_EQ(On<Transform>("BruteBar").LocalScale(), Vector3(0.8f, 0.8f, 0.8f));
  On<EnemyHealthbar>("BruteBar").ShowDamage(1.5f);
  // The text is the damage with a minus sign, and the fraction is kept.
  EXPECT_EQ(On<TextMesh>("BruteBarDamage").GetText(), "-1.5");
  // It rises from where the file put it.
  EXPECT_EQ(On<Transform>("BruteBarDamage").LocalPosition().x, 0.4f);
  // No frame runs after `ShowDamage`, so the text has already begun to rise within the call
  // itself, but by less than 0.02 from the file's height of 0.3.
  EXPECT_GT(On<Transform>("BruteBarDamage").LocalPosition().y, 0.3f);
  EXPECT_LT(On<Transform>("BruteBarDamage").LocalPosition().y, 0.32f);
}

// One field that a scene file may not set. `Value` is raw JSON pasted in unquoted, so it can be an
// array or a bare `true`.
struct StateCase {
  const char* Name;
  const char* Component;
  const char* Field;
  const char* Value;
};

class RunTimeState : public SceneData, public testing::WithParamInterface<StateCase> {};

// These fields hold what the components work out while running, so a file that sets one must fail
// to load. For the last case the text built is {"objects": [{"id": "Bar", "components": [{"type":
// "WorldAnchor", "fields": {"_hidden": true}}]}]}.
TEST_P(RunTimeState, IsRefusedInSceneFiles) {
  const StateCase& c = GetParam();
  assets.Write("scenes/Bad.json", std::string(R"({"objects": [{"id": "Bar", "components": [)") +
                                      R"({"type": ")" + c.Component + R"(", "fields": {")" +
                                      c.Field + R"(": )" + c.Value + "}}]}]}");
  const SceneLoadResult loaded = engine.Scenes().LoadNow("Bad");
  EXPECT_FALSE(loaded.Ok);
  // The error has to name the field. Checking only that the load failed would also accept a
  // failure for some other reason, such as malformed JSON.
  EXPECT_NE(loaded.Error.find(c.Field), std::string::npos) << loaded.Error;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RunTimeState,
    testing::Values(StateCase{"ShieldBarScale", "EnemyHealthbarUI", "_defaultScale", "[1, 1, 1]"},
                    StateCase{"WorldBarScale", "EnemyHealthbar", "_defaultScale", "[1, 1, 1]"},
                    StateCase{"DamageHome", "EnemyHealthbar", "_damageTextPos", "[0, 1, 0]"},
                    StateCase{"AnchorHidden", "WorldAnchor", "_hidden", "true"}),
    CaseName{});

}  // namespace
}  // namespace klonkeroo
