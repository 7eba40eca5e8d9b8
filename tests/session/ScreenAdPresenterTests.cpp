// The window build's on-screen advert: it counts down in real time, can be skipped, queues,
// catches presses, and pays through the ads service only when watched to the end.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/services/DesktopAdsService.h"
#include "platform/session/PlatformTypes.h"
#include "platform/session/ScreenAdPresenter.h"
#include "platform/timing/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

// Runs the presenter in a real engine without a window, moved on frame by frame. Members are built
// in the order declared, and that order matters: the engine needs the assets path and the
// presenter needs the engine's world.
class OnScreenAdvert : public ::testing::Test {
 protected:
  OnScreenAdvert() : engine(assets.Path()), presenter(engine.GetWorld()) {
    RegisterPlatformTypes();
    // Lets queued pointer input find the interface element under it, which the press test depends
    // on.
    UiHitTest::InstallUiPicker(engine);
  }

  // Sixty frames make one second of real time.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }
  // Looked up anew at each call, because every advert has its own overlay; null when there is no
  // button to press.
  Button* Skip() {
    GameObject* skip = engine.GetWorld().Find("AdVideo/Skip");
    return skip ? skip->GetComponent<Button>() : nullptr;
  }
  // The callback appends to outcomes, so a report made twice shows up as a second entry.
  AdPresenter::Report Record() {
    return [this](AdPresenter::Outcome o) { outcomes.push_back(o); };
  }

  TempDirectory assets;
  Engine engine;
  ScreenAdPresenter presenter;
  std::vector<AdPresenter::Outcome> outcomes;
};

TEST_F(OnScreenAdvert, RunsItsSecondsOfRealTimeEvenInSlowMotionThenFinishesOnce) {
  presenter.Present("FinishX5", AdPresenter::Kind::Rewarded, Record());
  ASSERT_TRUE(presenter.Showing());
  GameObject* video = engine.GetWorld().Find("AdVideo");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->GetScene(), &engine.GetWorld().PersistentScene());  // survives scene loads
  // At a tenth of the speed, a countdown in game time would need ten times as many frames.
  Time::SetTimeScale(0.1f);
  // Stops two frames short of the end; the four that follow go two past it, which leaves room for
  // rounding in the summed frame times.
  Step(static_cast<int>(ScreenAdPresenter::VideoSeconds * 60) - 2);
  EXPECT_TRUE(outcomes.empty());
  Step(4);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], AdPresenter::Outcome::Finished);
  EXPECT_EQ(engine.GetWorld().Find("AdVideo"), nullptr);
  // Another second passes to show that the outcome is not reported again.
  Step(60);
  EXPECT_EQ(outcomes.size(), 1u);
}

// The stand-in says in words what the player gets; placement names are for the reports.
TEST_F(OnScreenAdvert, SaysWhatThePlayerGetsNotThePlacement) {
  const auto line = [&] {
    GameObject* label = engine.GetWorld().Find("AdVideo/Placement");
    return label != nullptr ? label->GetComponent<Text>()->GetText() : std::string("(none)");
  };
  presenter.Present("FinishX5", AdPresenter::Kind::Rewarded, Record());
  EXPECT_EQ(line(), "Watch to the end for your reward");
  Skip()->Click();
  // The skipped overlay goes at the end of a frame. Without this step the lookup could still find
  // the old label.
  Step(1);
  presenter.Present("", AdPresenter::Kind::Interstitial, Record());
  EXPECT_EQ(line(), "The game goes on right after");
}

TEST_F(OnScreenAdvert, SkipEndsItAtOnceAndTheNextRequestFollows) {
  std::vector<AdPresenter::Outcome> second;
  presenter.Present("Revive", AdPresenter::Kind::Rewarded, Record());
  // Asked for while the first advert is showing, so it has to wait. Its own list keeps the two
  // callbacks apart.
  presenter.Present("", AdPresenter::Kind::Interstitial,
                    [&](AdPresenter::Outcome o) { second.push_back(o); });
  Step(1);
  ASSERT_NE(Skip(), nullptr);
  Skip()->Click();
  // The outcome arrives within the click itself, before another frame runs.
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], AdPresenter::Outcome::Skipped);
  EXPECT_TRUE(second.empty());
  Step(1);  // the first overlay is gone at the end of the frame; the second shows
  ASSERT_NE(Skip(), nullptr);
  Skip()->Click();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], AdPresenter::Outcome::Skipped);
  // Skipping the second advert must not call the first one's callback again.
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(OnScreenAdvert, APressAnywhereLandsOnTheAdvertNotOnTheGame) {
  // The game's own full-screen button, as a level's control panel would be.
  World& world = engine.GetWorld();
  GameObject& hud = world.CreateObject("Hud");
  hud.AddComponent<Canvas>();
  GameObject& panel = world.CreateObject("Panel", &hud.GetTransform());
  RectTransform& rect = panel.AddComponent<RectTransform>();
  // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, so the tap at
  // 10, 10 hits it.
  rect.AnchorMin = {0, 0};
  rect.AnchorMax = {1, 1};
  rect.SizeDelta = {0, 0};
  panel.AddComponent<Image>();
  int gameClicks = 0;
  panel.AddComponent<Button>().AddListener([&] { ++gameClicks; });
  // Press and release are queued together and handled in one frame, at a point away from any
  // particular control.
  auto tap = [&] {
    engine.GetInput().Queue({PointerInput::Kind::Down, {10, 10}, {}});
    engine.GetInput().Queue({PointerInput::Kind::Up, {10, 10}, {}});
    Step(1);
  };
  tap();
  // Proves that the tap works at all; otherwise the unchanged count further down would mean
  // nothing.
  ASSERT_EQ(gameClicks, 1);  // without an advert the game gets the press

  presenter.Present("Shop", AdPresenter::Kind::Rewarded, Record());
  Step(1);
  tap();
  EXPECT_EQ(gameClicks, 1);  // the advert's backdrop caught it
  // A press on the backdrop is not a skip: nothing is reported and the advert goes on.
  EXPECT_TRUE(outcomes.empty());
  EXPECT_TRUE(presenter.Showing());
}

// Follows the outcome through the service to the game's callback: skipped gives false, finished
// gives true, in the order asked. "Skip" is just a placement name here, while Skip() presses the
// button.
TEST_F(OnScreenAdvert, TheAdsServicePaysOnlyForAVideoWatchedToTheEnd) {
  DesktopAdsService ads(engine.Events(), {});
  ads.SetPresenter(&presenter);
  std::vector<bool> results;
  ads.ShowRewardedVideo("Skip", [&](bool ok) { results.push_back(ok); });
  Step(1);
  Skip()->Click();
  ads.Poll();
  ads.ShowRewardedVideo("Chest", [&](bool ok) { results.push_back(ok); });
  // Two frames beyond the full length, so the video surely ends by itself.
  Step(static_cast<int>(ScreenAdPresenter::VideoSeconds * 60) + 2);
  ads.Poll();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace klonkeroo::test
