// Which UI object a screen point reaches, and how presses, releases and clicks queued on the
// engine's input reach its components.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "tests/ui/UiFixture.h"

namespace klonkeroo::test {
namespace {

// Writes "Object:hook" for every pointer hook and tap it receives.
class Recorder : public Component {
 public:
  // Not owned, and it has to be set before the first event because Write dereferences it.
  // HitTest::Record does so.
  std::vector<std::string>* Log = nullptr;

  void OnPointerDown(const PointerEvent&) override { Write("down"); }
  void OnPointerUp(const PointerEvent&) override { Write("up"); }
  void OnPointerClick(const PointerEvent&) override { Write("click"); }
  void OnTap() override { Write("tap"); }

 private:
  void Write(const std::string& hook) { Log->push_back(GetGameObject().Name() + ":" + hook); }
};

class HitTest : public UiTest {
 protected:
  // Asks the picker directly, without the engine's input. The screen size is passed in, so the
  // engine's own size plays no part, and with the defaults a screen pixel equals a canvas unit.
  GameObject* Pick(Vector2 at, int width = 1080, int height = 1920) {
    return UiHitTest::Pick(world, at, width, height);
  }
  GameObject& ImageBox(GameObject& parent, std::string name, Vector2 center, Vector2 size) {
    GameObject& box = MakeBox(parent, std::move(name), center, size);
    box.AddComponent<Image>();
    return box;
  }
  // Every recorder shares the fixture's log, so a test can check the order of events across
  // objects as well as on one.
  Recorder& Record(GameObject& object) {
    auto& recorder = object.AddComponent<Recorder>();
    recorder.Log = &log;
    return recorder;
  }
  // Queued input is handled during a frame. Running one here means the hooks have already written
  // to the log when this returns.
  void Pointer(PointerInput::Kind kind, Vector2 at) {
    engine.GetInput().Queue(PointerInput{kind, at, {}});
    Frames(1);
  }

  // Recorders point at this, but their world belongs to the base class and is destroyed after it,
  // so a recorder must not write while it is being torn down.
  std::vector<std::string> log;
};

// Canvas centre is (540, 960); on a 1080 x 1920 screen canvas units are pixels.
constexpr Vector2 kCentre{540, 960};

TEST_F(HitTest, LaterSiblingOnTopWins) {
  GameObject& canvas = MakeCanvas();
  GameObject& back = ImageBox(canvas, "Back", {0, 0}, {400, 400});
  GameObject& front = ImageBox(canvas, "Front", {100, 0}, {200, 200});
  // Back spans x 340 to 740 and Front 540 to 740. The point at x 640 is in both and goes to the
  // later sibling, x 390 is in Back alone, and y 1260 lies above both, as Back ends at 1160.
  EXPECT_EQ(Pick(kCentre + Vector2{100, 0}), &front);
  EXPECT_EQ(Pick(kCentre + Vector2{-150, 0}), &back);
  EXPECT_EQ(Pick(kCentre + Vector2{0, 300}), nullptr);
}

TEST_F(HitTest, ChildDrawsOverItsParent) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = ImageBox(canvas, "Panel", {0, 0}, {400, 400});
  GameObject& icon = ImageBox(panel, "Icon", {0, 0}, {50, 50});
  ImageBox(canvas, "Elsewhere", {-400, 0}, {50, 50});  // a later sibling of the panel, apart
  EXPECT_EQ(Pick(kCentre), &icon);
  // (640, 1060) is outside the icon, which spans 515 to 565 across, but still on the panel.
  EXPECT_EQ(Pick(kCentre + Vector2{100, 100}), &panel);
}

TEST_F(HitTest, HigherSortOrderCanvasWinsWhateverItsCreationOrder) {
  GameObject& overlay = MakeCanvas("Overlay", 5);
  GameObject& popup = ImageBox(overlay, "Popup", {0, 0}, {100, 100});
  GameObject& hud = MakeCanvas("Hud", 0);
  ImageBox(hud, "Panel", {0, 0}, {1080, 1920});
  EXPECT_EQ(Pick(kCentre), &popup);
  // The order is read at pick time, so changing it on a live canvas takes effect at the next pick.
  // The overlay was also created first, so creation order alone would not have let it win above.
  overlay.GetComponent<Canvas>()->SortOrder = -1;
  EXPECT_EQ(Pick(kCentre)->Name(), "Panel");
}

struct FrontCase {
  std::string Name;
  std::function<void(GameObject&)> Prepare;  // on a bare front box over an image
  bool FrontCatches;
};

class FrontGraphic : public HitTest, public testing::WithParamInterface<FrontCase> {};

TEST_P(FrontGraphic, CatchesThePointOnlyWhenActiveAndARaycastTarget) {
  GameObject& canvas = MakeCanvas();
  // Lies under the front box so that a point the front lets through has somewhere to land. The
  // case then tells falling through apart from hitting nothing at all.
  GameObject& back = ImageBox(canvas, "Back", {0, 0}, {400, 400});
  GameObject& front = MakeBox(canvas, "Front", {0, 0}, {200, 200});
  GetParam().Prepare(front);
  EXPECT_EQ(Pick(kCentre), GetParam().FrontCatches ? &front : &back);
}

INSTANTIATE_TEST_SUITE_P(
    Graphics, FrontGraphic,
    testing::Values(
        FrontCase{"Image", [](GameObject& o) { o.AddComponent<Image>(); }, true},
        FrontCase{"RawImage", [](GameObject& o) { o.AddComponent<RawImage>(); }, true},
        FrontCase{"Text", [](GameObject& o) { o.AddComponent<Text>(); }, true},
        FrontCase{"NoGraphic", [](GameObject&) {}, false},
        FrontCase{"ImageNotRaycast",
                  [](GameObject& o) { o.AddComponent<Image>().RaycastTarget = false; }, false},
        FrontCase{"RawImageNotRaycast",
                  [](GameObject& o) { o.AddComponent<RawImage>().RaycastTarget = false; }, false},
        FrontCase{"TextNotRaycast",
                  [](GameObject& o) { o.AddComponent<Text>().RaycastTarget = false; }, false},
        FrontCase{"ImageDisabled", [](GameObject& o) { o.AddComponent<Image>().SetEnabled(false); },
                  false},
        FrontCase{"Inactive",
                  [](GameObject& o) {
                    o.AddComponent<Image>();
                    // The Image itself stays enabled, so only the object's inactivity can keep it
                    // from catching the point.
                    o.SetActive(false);
                  },
                  false}),
    CaseName());

TEST_F(HitTest, DisabledCanvasHidesEverythingOnIt) {
  GameObject& canvas = MakeCanvas();
  // Covers the whole canvas, so the null below can come only from the disabled canvas and not from
  // a missed rectangle.
  ImageBox(canvas, "Panel", {0, 0}, {1080, 1920});
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Pick(kCentre), nullptr);
}

TEST_F(HitTest, PointsInTheLetterboxBarsHitNothing) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeRect(canvas, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel.AddComponent<Image>();
  // Reaches 300 units past the canvas's left edge, into the bar on a landscape screen.
  GameObject& wide = ImageBox(canvas, "Wide", {-540, 0}, {600, 100});
  // Landscape 1920 x 1080: the canvas covers x in [656.25, 1263.75), Wide x in [487.5, 825).
  EXPECT_EQ(Pick({700, 540}, 1920, 1080), &wide);
  EXPECT_EQ(Pick({1000, 540}, 1920, 1080), &panel);
  // x 600 is canvas x (600 - 656.25) / 0.5625 = -100, which is inside Wide's own rectangle of -300
  // to 300. It still hits nothing, because points outside the canvas are rejected whatever reaches
  // there.
  EXPECT_EQ(Pick({600, 540}, 1920, 1080), nullptr);
  EXPECT_EQ(Pick({1300, 540}, 1920, 1080), nullptr);
  // Portrait taller than the canvas: bars below and above.
  EXPECT_EQ(Pick({540, 100}, 1080, 2400), nullptr);
  EXPECT_EQ(Pick({540, 2300}, 1080, 2400), nullptr);
  // The bars are (2400 - 1920) / 2 = 240 high, so y 300 is canvas y 60, on the panel.
  EXPECT_EQ(Pick({540, 300}, 1080, 2400), &panel);
}

TEST_F(HitTest, ButtonLabelPressesItsButton) {
  GameObject& canvas = MakeCanvas();
  GameObject& button = ImageBox(canvas, "Button", {0, 0}, {300, 120});
  button.AddComponent<Button>();
  GameObject& label = MakeBox(button, "Label", {0, 0}, {200, 60});
  label.AddComponent<Text>();
  // The label is in front and catches the point, but the pick passes up to the enabled Button
  // above it.
  EXPECT_EQ(Pick(kCentre), &button);
  // Without a button above it, a graphic receives the point itself.
  button.GetComponent<Button>()->SetEnabled(false);
  EXPECT_EQ(Pick(kCentre), &label);
}

TEST_F(HitTest, PressAndReleaseOnTheSameObjectClickIt) {
  GameObject& canvas = MakeCanvas();
  Record(ImageBox(canvas, "Panel", {0, 0}, {400, 400}));
  Record(ImageBox(canvas, "Other", {0, 600}, {200, 200}));
  UiHitTest::InstallUiPicker(engine);

  Pointer(PointerInput::Kind::Down, kCentre);
  EXPECT_EQ(log, std::vector<std::string>{"Panel:down"});
  EXPECT_TRUE(engine.GetInput().PointerHeld());
  // The release is 50 units away but still on the panel: a click needs the same object, not the
  // same point. The up hook runs before the click.
  Pointer(PointerInput::Kind::Up, kCentre + Vector2{50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(HitTest, ReleaseOverAnotherObjectIsNoClick) {
  GameObject& canvas = MakeCanvas();
  Record(ImageBox(canvas, "Panel", {0, 0}, {400, 400}));
  Record(ImageBox(canvas, "Other", {0, 600}, {200, 200}));
  UiHitTest::InstallUiPicker(engine);

  Pointer(PointerInput::Kind::Down, kCentre);
  Pointer(PointerInput::Kind::Up, kCentre + Vector2{0, 600});
  // The release goes to the object that was pressed, not to the one under the pointer, so Other
  // logs nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up"}));
}

TEST_F(HitTest, ScreenSizeOfTheEngineIsUsedAtEachPress) {
  GameObject& canvas = MakeCanvas();
  Record(ImageBox(canvas, "Panel", {0, 0}, {100, 100}));
  UiHitTest::InstallUiPicker(engine);
  // Set after the picker is installed, which shows that the size is looked up at each press and
  // not stored at installation.
  engine.SetScreenSize(540, 960);  // half size: the panel now spans 245..295 across
  Pointer(PointerInput::Kind::Tap, {270, 480});
  // On this smaller screen the same pixel is the canvas's far corner (1080, 1920), off the panel,
  // so the log holds only the first tap's three events.
  Pointer(PointerInput::Kind::Tap, kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
}

TEST_F(HitTest, PressOnUiStillTapsTheColliderBehind) {
  GameObject& canvas = MakeCanvas();
  Record(ImageBox(canvas, "Panel", {0, 0}, {1080, 1920}));
  GameObject& barrel = world.CreateObject("Barrel");
  Record(barrel);
  UiHitTest::InstallUiPicker(engine);
  // Returns the barrel for any point, so the order of the log depends on the input alone: the UI
  // object hears the press first, then the collider gets its tap, with no release needed.
  engine.GetInput().SetColliderPicker([&barrel](Vector2) { return &barrel; });
  Pointer(PointerInput::Kind::Down, kCentre);
  EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Barrel:tap"}));
}

class ButtonClick : public HitTest {
 protected:
  ButtonClick() {
    GameObject& canvas = MakeCanvas();
    // The Image is what catches the point. A box without a graphic is passed over, so a Button
    // alone would receive no clicks.
    GameObject& object = ImageBox(canvas, "Button", {0, 0}, {300, 120});
    button = &object.AddComponent<Button>();
    button->AddListener([this] { ++clicks; });
    UiHitTest::InstallUiPicker(engine);
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonClick, CallsListenersWhenInteractable) {
  Pointer(PointerInput::Kind::Tap, kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, IgnoresClicksWhenNotInteractable) {
  button->Interactable = false;
  Pointer(PointerInput::Kind::Tap, kCentre);
  EXPECT_EQ(clicks, 0);
  button->Interactable = true;
  Pointer(PointerInput::Kind::Tap, kCentre);
  // A count of 1 shows that the ignored tap was dropped and not kept until the button became
  // interactable again.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, PressThenReleaseElsewhereIsNoClick) {
  Pointer(PointerInput::Kind::Down, kCentre);
  // Nothing lies at (10, 10). Releasing over empty canvas cancels the click just as releasing over
  // another object does.
  Pointer(PointerInput::Kind::Up, {10, 10});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, PressOnlyIsNoClick) {
  Pointer(PointerInput::Kind::Down, kCentre);
  EXPECT_EQ(clicks, 0);
  Pointer(PointerInput::Kind::Up, kCentre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace klonkeroo::test
