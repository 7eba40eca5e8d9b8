// The shield bar on the canvas: fill and colour per blows left, the pulse at a blow, showing
// and hiding.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemies/EnemyHealthbarUI.h"
#include "platform/objects/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/enemies/EnemiesFixture.h"

namespace klonkeroo {
namespace {

using test::CaseName;
using test::PrintTo;

// Drives an `EnemyHealthbarUI` directly, with no scene file: the fixture builds the canvas, bar,
// panel and filler, fills the component's private fields by name, and the tests call its methods
// and read the panel and filler back. The blow count indexes this list, so its order matters: 0
// left gives the first entry, 3 left the last, and a count outside 0 to 3 has no entry. The tests
// show the bar before they report a blow. Only the pulse needs time to pass; activation, fill and
// colour are checked straight after the call.
const std::vector<Color> kColors = {Color(1, 0, 0, 1), Color(1, 0.5f, 0, 1), Color(1, 1, 0, 1),
                                    Color(0, 1, 0, 1)};
// Differs from every entry in the list above, so a filler that kept its colour can't be mistaken
// for one that was given a new one.
const Color kStartColor(0.2f, 0.2f, 0.9f, 1);
// Uneven and not one, so a pulse that assumed a scale of one, or treated the axes alike, would end
// at the wrong size.
const Vector3 kPanelScale(1.5f, 0.75f, 1);

class ShieldBar : public test::EnemiesTest {
 protected:
  // The initialisers run in the order the members are declared, and each object needs its parent
  // made first, so the members below must stay in this order.
  ShieldBar()
      : canvas(Make("Canvas")),
        holder(Make("ShieldBar", &canvas.GetTransform())),
        panel(Make("Panel", &holder.GetTransform())),
        filler(Make("Filler", &panel.GetTransform()).AddComponent<Image>()),
        bar(holder.AddComponent<EnemyHealthbarUI>()) {
    canvas.AddComponent<Canvas>();
    holder.AddComponent<RectTransform>();
    panel.AddComponent<RectTransform>();
    panel.GetTransform().SetLocalScale(kPanelScale);
    panel.SetActive(false);
    filler.Color = kStartColor;
    SetField(bar, "_healthbarPanel", &panel);
    SetField(bar, "_filler", &filler);
    std::vector<FieldValue> colors(kColors.begin(), kColors.end());
    SetArray(bar, "_fillerColors", colors);
  }

  Vector3 PanelScale() const { return panel.GetTransform().LocalScale(); }

  GameObject& canvas;
  GameObject& holder;
  GameObject& panel;
  Image& filler;
  EnemyHealthbarUI& bar;
};

TEST_F(ShieldBar, ShowingActivatesThePanelAndHidingDeactivatesIt) {
  bar.ShowHealthbar();
  EXPECT_TRUE(panel.ActiveSelf());
  bar.HideHealthbar();
  EXPECT_FALSE(panel.ActiveSelf());
  bar.ShowHealthbar();
  EXPECT_TRUE(panel.ActiveSelf());
}

struct BlowCase {
  const char* Name;
  std::int32_t Current;
  std::int32_t Total;
  float Fill;
  // The index of the colour the filler takes, or -1 for the one it had.
  int ColorIndex;
};

class ShieldBarBlows : public ShieldBar, public testing::WithParamInterface<BlowCase> {};

// Each case starts from a fresh fixture, so the filler still has its starting colour when the
// single update arrives. With 2 of 3 left the fill is 2/3 and the colour is entry 2, yellow; with
// -1 of 3 the fill stops at 0 and the colour stays.
TEST_P(ShieldBarBlows, FillIsTheShareLeftInTheColourOfTheCount) {
  const BlowCase& c = GetParam();
  bar.ShowHealthbar();
  bar.UpdateHealthbar(c.Current, c.Total);
  EXPECT_FLOAT_EQ(filler.FillAmount(), c.Fill);
  EXPECT_EQ(filler.Color,
            c.ColorIndex < 0 ? kStartColor : kColors[static_cast<std::size_t>(c.ColorIndex)]);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShieldBarBlows,
                         testing::Values(BlowCase{"TwoOfThree", 2, 3, 2.0f / 3.0f, 2},
                                         BlowCase{"NoneOfThree", 0, 3, 0.0f, 0},
                                         BlowCase{"OneOfTwo", 1, 2, 0.5f, 1},
                                         BlowCase{"MoreThanColoursKeepsTheColour", 4, 4, 1.0f, -1},
                                         BlowCase{"BelowNoneKeepsTheColour", -1, 3, 0.0f, -1}),
                         CaseName{});

// The swell multiplies the panel's own scale: x goes from 1.5 to 1.8 and back to exactly 1.5. Two
// frames in, it must be strictly between the two, which shows that it grows gradually and doesn't
// jump.
TEST_F(ShieldBar, ABlowSwellsThePanelByAFifthAndBringsItBack) {
  bar.ShowHealthbar();
  bar.UpdateHealthbar(1, 2);
  Frames(2);
  const Vector3 early = PanelScale();
  EXPECT_GT(early.x, kPanelScale.x);
  EXPECT_LT(early.x, kPanelScale.x * 1.2f);

  // The swell has ended and the way back has not begun.
  Seconds(0.2f);
  EXPECT_EQ(PanelScale(), kPanelScale * 1.2f);

  Seconds(0.3f);
  EXPECT_EQ(PanelScale(), kPanelScale);
  // Nothing may be left running once the panel is back at its scale.
  EXPECT_EQ(Running(), 0u);
}

}  // namespace
}  // namespace klonkeroo
