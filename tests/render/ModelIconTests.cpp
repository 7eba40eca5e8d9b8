// Pictures of skins drawn from their meshes: the name's parts, one off-screen drawing per
// picture however often it is shown, the model lit in its material's colour on a clear square,
// and a name that cannot be drawn reported once and drawn flat.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/events/EventLog.h"
#include "platform/render/Material.h"
#include "platform/render/ModelSprite.h"
#include "tests/render/CanvasBoxTest.h"

namespace klonkeroo::test {
namespace {

// An empty Parts stands for a refused name, so a case cannot ask for a successful parse that
// yields no parts.
struct ParseCase {
  const char* Name;
  const char* Sprite;
  std::vector<ModelPart> Parts;  // empty: not a model sprite
};

class ModelSpriteParse : public testing::TestWithParam<ParseCase> {};

TEST_P(ModelSpriteParse, ReadsEachMeshWithItsMaterial) {
  const std::optional<std::vector<ModelPart>> parts = ModelSprite::Parse(GetParam().Sprite);
  if (GetParam().Parts.empty()) {
    EXPECT_FALSE(parts.has_value());
  } else {
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(*parts, GetParam().Parts);
  }
}

// One bad part refuses the whole name: the dangling plus case starts with a valid part, yet
// nothing is returned for it.
INSTANTIATE_TEST_SUITE_P(
    Render, ModelSpriteParse,
    testing::Values(ParseCase{"one", "model:WoodBat/BatWood", {{"WoodBat", "BatWood"}}},
                    ParseCase{"two",
                              "model:WoodBat/BatBlue+BatSpikes/BatSteel",
                              {{"WoodBat", "BatBlue"}, {"BatSpikes", "BatSteel"}}},
                    ParseCase{"icon", "icon:bat#ffffff", {}}, ParseCase{"empty", "model:", {}},
                    ParseCase{"no_material", "model:WoodBat", {}},
                    ParseCase{"empty_mesh", "model:/BatWood", {}},
                    ParseCase{"empty_material", "model:WoodBat/", {}},
                    ParseCase{"two_slashes", "model:WoodBat/Bat/Wood", {}},
                    ParseCase{"dangling_plus", "model:WoodBat/BatWood+", {}}),
    CaseName());

class ModelIconTest : public CanvasBoxTest {
 protected:
  // The materials are looked up by the member initialisers, which run when the fixture is
  // constructed, so they are already there to be coloured here.
  void SetUp() override {
    CanvasBoxTest::SetUp();
    red->SetColor({1, 0, 0, 1});
    yellow->SetColor({1, 1, 0, 1});
  }
  // Materials live while something holds them, as the rig's renderers hold the skins'.
  std::shared_ptr<Material> red = Material::Named("IconRed");
  std::shared_ptr<Material> yellow = Material::Named("IconYellow");
  // A running total, not a count for the last frame, so the tests compare it with everything drawn
  // so far.
  int Rendered() const { return renderer->Renderer().ModelIconsRendered(); }
  // An untinted image of `sprite`: 80 x 80 pixels from (5, 40).
  Image& Picture(Vector2 center, const std::string& sprite) {
    Image& image = Box(center, {960, 960}, sprite);
    // Replaces the green tint that Box sets, which would otherwise colour the picture and spoil
    // the checks on its colours.
    image.Color = Color::White();
    return image;
  }
};

TEST_F(ModelIconTest, APictureIsDrawnOnceHoweverOftenItIsShown) {
  Picture({540, 960}, "model:Sphere/IconRed");
  // A second image with the same name, so the total of 1 shows that the drawing is shared between
  // images as well as between frames.
  Picture({540, 1500}, "model:Sphere/IconRed");
  Draw();
  EXPECT_EQ(Rendered(), 1);
  Draw();
  Draw();
  EXPECT_EQ(Rendered(), 1);
  Picture({540, 400}, "model:Capsule/IconYellow");
  Draw();
  EXPECT_EQ(Rendered(), 2) << "another skin, another picture";
}

TEST_F(ModelIconTest, AHiddenPictureIsNotDrawnUntilItShows) {
  Image& image = Picture({540, 960}, "model:Sphere/IconRed");
  image.GetGameObject().SetActive(false);
  Draw();
  // Naming the sprite is not enough to cause the off-screen drawing; it happens in the first frame
  // that shows the image.
  EXPECT_EQ(Rendered(), 0);
  image.GetGameObject().SetActive(true);
  Draw();
  EXPECT_EQ(Rendered(), 1);
}

TEST_F(ModelIconTest, TheModelIsLitInItsMaterialsColourOnAClearSquare) {
  Picture({540, 960}, "model:Sphere/IconRed");
  Draw();
  // The image is centred at (540, 960) on the canvas, which is pixel (45, 80) at 1/12 scale.
  const Rgb middle = Pixel(45, 80);
  EXPECT_GT(middle.R, 150) << middle;
  EXPECT_LT(middle.G, 40) << middle;
  EXPECT_LT(middle.B, 40) << middle;
  // The image covers pixels 5 to 84 across and 40 to 119 up, so these points lie one pixel inside
  // its corners, where the ball does not reach and the sky must show through.
  for (auto [x, y] : {std::pair{6, 41}, {84, 41}, {6, 119}, {84, 119}}) {
    EXPECT_TRUE(Background(x, y)) << "corner " << x << "," << y << ": " << Pixel(x, y);
  }
}

TEST_F(ModelIconTest, AColourForAMaterialGlowsInThatColour) {
  // The part after the slash is a hex colour here instead of the name of a material.
  Picture({540, 960}, "model:Sphere/#00ff00");
  Draw();
  const Rgb middle = Pixel(45, 80);
  EXPECT_GT(middle.G, 150) << middle;
  EXPECT_LT(middle.R, 40) << middle;
  EXPECT_LT(middle.B, 40) << middle;
}

TEST_F(ModelIconTest, ANameThatCannotBeDrawnIsReportedOnceAndDrawnFlat) {
  // The two names fail differently: the first has both parts but no such mesh, while the second
  // lacks its material and does not parse.
  for (const char* name : {"model:Teapot/IconRed", "model:Sphere"}) {
    SCOPED_TRACE(name);
    // A new log for each name keeps the counts apart. It is a local object, so it is unhooked
    // below before it goes out of scope.
    EventLog errors;
    Debug::SetErrorEvents(&errors);
    Image& image = Picture({540, 960}, name);
    Draw();
    Draw();
    Debug::SetErrorEvents(nullptr);
    EXPECT_EQ(errors.OfType("error").size(), 1u);
    // The same corner pixel is clear in a picture of a ball, so white here shows that the whole
    // square was filled.
    EXPECT_TRUE(Pixel(6, 41).Near(Color::White())) << "flat white: " << Pixel(6, 41);
    // Hides this image so that the next name, placed in the same spot, is judged on its own.
    image.GetGameObject().SetActive(false);
  }
  EXPECT_EQ(Rendered(), 0);
}

}  // namespace
}  // namespace klonkeroo::test
