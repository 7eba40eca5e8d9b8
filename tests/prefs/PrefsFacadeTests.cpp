// Game code calls the static Prefs; it must reach whichever store the engine installed.

#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"

namespace klonkeroo {
namespace {

class PrefsFacade : public ::testing::Test {
 protected:
  void TearDown() override { Prefs::Use(nullptr); }
};

TEST_F(PrefsFacade, WithoutAStoreReadsGiveTheDefaultAndWritesAreDropped) {
  Prefs::Use(nullptr);
  EXPECT_FALSE(Prefs::SetInt("Level", 3));
  EXPECT_EQ(Prefs::GetInt("Level"), 0);
  EXPECT_EQ(Prefs::GetInt("Level", 9), 9);
  EXPECT_FALSE(Prefs::HasKey("Level"));
  EXPECT_FALSE(Prefs::DeleteKey("Level"));
  EXPECT_FALSE(Prefs::DeleteAll());
}

TEST_F(PrefsFacade, ForwardsToTheInstalledStore) {
  MemoryPrefsStore store;
  ASSERT_TRUE(store.SetInt("Coins", 20));
  Prefs::Use(&store);
  EXPECT_EQ(Prefs::Store(), &store);

  EXPECT_EQ(Prefs::GetInt("Coins"), 20);
  EXPECT_EQ(Prefs::GetInt("Level", 1), 1);
  EXPECT_TRUE(Prefs::SetInt("Level", 3));
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_TRUE(Prefs::HasKey("Level"));
  EXPECT_TRUE(Prefs::DeleteKey("Level"));
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_TRUE(Prefs::DeleteAll());
  EXPECT_TRUE(store.All().empty());

  ASSERT_TRUE(store.SetInt("Coins", 5));
  Prefs::Use(nullptr);
  EXPECT_EQ(Prefs::GetInt("Coins"), 0) << "an uninstalled store is no longer read";
}

}  // namespace
}  // namespace klonkeroo
