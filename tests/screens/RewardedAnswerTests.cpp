// What the shop and the chest room make of an advert service that answers a rewarded video
// twice, late, or after the screen has gone: the video's reward is granted once, and only while
// the screen still waits for it. The headless runner's service answers once on the next frame,
// so these use a double that hands its answers to the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Services.h"
#include "platform/objects/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AdsService.h"
#include "screens/ChestWindow.h"
#include "screens/ShopManager.h"
#include "tests/game/ComponentFixture.h"

namespace klonkeroo::test {
namespace {

// Stands in for the advert service and answers nothing by itself. A request leaves its placement
// and its callback at the same index of the two vectors, and a test plays the answer by calling
// Answers[n]. The callback stays stored after a call, so calling it again imitates a service that
// answers twice.
class HeldAds final : public AdsService {
 public:
  std::vector<std::string> Placements;
  std::vector<std::function<void(bool)>> Answers;

  void ShowRewardedVideo(const std::string& placement,
                         std::function<void(bool)> onResult) override {
    Placements.push_back(placement);
    Answers.push_back(std::move(onResult));
  }
  void ShowInterstitial(const std::string&, bool) override {}
  void TrackLevelStart(std::int32_t, const std::string&, const std::string&) override {}
  void TrackLevelComplete(std::int32_t, const std::string&, const std::string&) override {}
  void TrackLevelFail(std::int32_t, const std::string&, const std::string&) override {}
  void Poll() override {}
};

class RewardedAnswers : public ComponentTest {
 protected:
  // Copies the current services and swaps the advert service alone, so code under test still finds
  // the others where it expects them.
  void SetUp() override {
    _saved = Services::Current();
    ServiceSet set = _saved;
    set.Ads = &ads;
    Services::Use(set);
    Prefs::Use(&store);
  }
  // The prefs and services were pointed at members of this fixture, so both are redirected here,
  // before those members are destroyed.
  void TearDown() override {
    Prefs::Use(nullptr);
    Services::Use(_saved);
  }

  int Int(const Component& c, const std::string& field) {
    return std::get<std::int32_t>(Get(c, field));
  }

  // Adds the saved flags up, which equals the number of owned bats as long as a flag is 0 or 1.
  int OwnedBats() {
    int owned = 0;
    for (int n = 1; n <= 9; ++n) owned += Prefs::GetInt("OpenBatSkin" + std::to_string(n));
    return owned;
  }

  HeldAds ads;
  MemoryPrefsStore store;

 private:
  ServiceSet _saved;
};

TEST_F(RewardedAnswers, TheChestRoomGivesItsExtraKeysOnceForAnyNumberOfAnswers) {
  GameObject& object = Make("Room");
  ChestWindow& room = object.AddComponent<ChestWindow>();
  Frames(1);
  ASSERT_FALSE(object.ActiveSelf()) << "set up and hidden";
  object.SetActive(true);
  room.ShowChestWindow();
  // Spends the room's keys down to 0, the state from which the extra keys are asked for.
  for (int chest = 0; chest < 3; ++chest) room.OpenChest(chest);
  ASSERT_EQ(Int(room, "keysCount"), 0);

  room.GetExtraKeysClick();
  room.GetExtraKeysClick();
  ASSERT_EQ(ads.Answers.size(), 1u) << "one video at a time";
  EXPECT_EQ(ads.Placements[0], "Chest");
  ads.Answers[0](true);
  EXPECT_EQ(Int(room, "keysCount"), 3);
  // Spending one key takes the count from 3 to 2, so a repeated grant would show whether it added
  // three keys or set the count back to 3.
  room.OpenChest(3);
  ads.Answers[0](true);
  EXPECT_EQ(Int(room, "keysCount"), 2) << "a second answer gives nothing";
  room.GetExtraKeysClick();
  EXPECT_EQ(ads.Answers.size(), 1u) << "the extra keys come once per room";
}

TEST_F(RewardedAnswers, AChestRoomAnswerAfterLeavingOrAfterTheSceneGrantsNothing) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "room destroyed" : "room left");
    GameObject& object = Make("Room");
    ChestWindow& room = object.AddComponent<ChestWindow>();
    Frames(1);
    object.SetActive(true);
    room.ShowChestWindow();
    for (int chest = 0; chest < 3; ++chest) room.OpenChest(chest);
    // Both passes share one advert double, so the first pass's callback is dropped to make index 0
    // this pass's answer.
    ads.Answers.clear();
    room.GetExtraKeysClick();
    ASSERT_EQ(ads.Answers.size(), 1u);
    if (destroyed) {
      world.Destroy(object);
      Frames(1);
    } else {
      room.NoThanksButtonClick();
    }
    // With the room destroyed, the check is that this call returns normally. The count is read
    // only in the other pass, because the reference to the room no longer refers to a live
    // component here.
    ads.Answers[0](true);
    if (!destroyed) {
      EXPECT_EQ(Int(room, "keysCount"), 0);
    }
  }
}

TEST_F(RewardedAnswers, TheShopWinsOneSkinPerVideoWhateverTheAnswersDo) {
  // One bat is owned from the start, so a single win brings OwnedBats to 2 and a double grant
  // would bring it to 3.
  Prefs::SetInt("OpenBatSkin1", 1);
  Prefs::SetInt("StartPrice", 500);
  GameObject& object = Make("Shop");
  ShopManager& shop = object.AddComponent<ShopManager>();
  Frames(1);
  ASSERT_FALSE(object.ActiveSelf());
  object.SetActive(true);
  shop.LoadAndShowShop();

  shop.OpenSkinByRV();
  shop.OpenSkinByRV();
  ASSERT_EQ(ads.Answers.size(), 1u);
  EXPECT_EQ(ads.Placements[0], "Shop");
  ads.Answers[0](true);
  ads.Answers[0](true);
  // No frame has run since the answers, so this also shows that the skin is saved at the answer
  // and not when the shuffle ends.
  EXPECT_EQ(OwnedBats(), 2);
  Frames(200);  // the shuffle lands
  ads.Answers[0](true);
  EXPECT_EQ(OwnedBats(), 2) << "a late repeat after the shuffle gives nothing either";
  EXPECT_NE(Prefs::GetInt("BatSkin"), 0) << "the skin won is equipped";

  // Asked for, then the shop closed before the answer.
  shop.OpenSkinByRV();
  ASSERT_EQ(ads.Answers.size(), 2u);
  shop.CloseShopClick();
  ads.Answers[1](true);
  Frames(60);
  EXPECT_EQ(OwnedBats(), 2);

  // Asked for, then the shop's scene went away.
  object.SetActive(true);
  shop.LoadAndShowShop();
  shop.OpenSkinByRV();
  ASSERT_EQ(ads.Answers.size(), 3u);
  world.Destroy(object);
  Frames(1);
  ads.Answers[2](true);
  // Read from the prefs store, which outlives the shop, so nothing touches the destroyed
  // component.
  EXPECT_EQ(OwnedBats(), 2);
}

}  // namespace
}  // namespace klonkeroo::test
