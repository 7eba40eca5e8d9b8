// Game code calls the static Prefs; it must reach whichever store the engine installed.

#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"

namespace klonkeroo {
namespace {

// The installed store is static state shared by all tests in the process, so each test ends by
// uninstalling its own.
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

// A store whose disk can be full: writes fail whole while it is, as the on-disk store's do.
class FillableStore final : public PrefsStore {
 public:
  bool Full = false;
  int Writes = 0;

  std::optional<std::int32_t> Find(const std::string& key) const override {
    return _saved.Find(key);
  }
  bool SetInt(const std::string& key, std::int32_t value) override {
    // Single values take the batch path, so counting and the full check sit in one place.
    return SetInts({{key, value}});
  }
  bool SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) override {
    // Refused attempts count too.
    ++Writes;
    // Checked before the first value is saved, so a refused batch leaves none of its pairs behind.
    if (Full) return false;
    for (const auto& [key, value] : values) _saved.SetInt(key, value);
    return true;
  }
  // Deleting works even while Full is set; only writes of values are refused.
  bool DeleteKey(const std::string& key) override { return _saved.DeleteKey(key); }
  bool DeleteAll() override { return _saved.DeleteAll(); }
  std::vector<std::pair<std::string, std::int32_t>> All() const override { return _saved.All(); }
  const std::string& LastError() const override { return _error; }

 private:
  MemoryPrefsStore _saved;
  std::string _error = "the disk is full";
};

TEST_F(PrefsFacade, WhatAFullDiskRefusedIsReadBackAndSavedWithTheNextWriteThatFits) {
  FillableStore store;
  Prefs::Use(&store);
  std::vector<std::string> told;
  Prefs::OnSaveFailure([&](const std::string& why) { told.push_back(why); });
  ASSERT_TRUE(Prefs::SetInts({{"Level", 3}, {"Money", 100}}));

  store.Full = true;
  // Three attempts fail in a row, this batch, the single key and the flush, but the callback hears
  // of it once. Meanwhile reads through Prefs give the waiting values and the store keeps the old
  // ones.
  EXPECT_FALSE(Prefs::SetInts({{"Level", 4}, {"Money", 150}}));
  EXPECT_FALSE(Prefs::SetInt("Keys", 1));
  EXPECT_FALSE(Prefs::Flush());
  EXPECT_EQ(told, std::vector<std::string>{"the disk is full"}) << "told once";
  EXPECT_TRUE(Prefs::HasUnsaved());
  EXPECT_EQ(Prefs::GetInt("Level"), 4) << "the game plays on from memory";
  EXPECT_TRUE(Prefs::HasKey("Keys"));
  EXPECT_EQ(store.GetInt("Level"), 3);
  EXPECT_FALSE(store.HasKey("Keys"));

  store.Full = false;
  // Writing one key also saves those that wait: Keys 1 and Money 150 go along, and Level becomes
  // 5, not the refused 4.
  EXPECT_TRUE(Prefs::SetInt("Level", 5)) << "the newer value wins over the waiting one";
  EXPECT_FALSE(Prefs::HasUnsaved());
  EXPECT_EQ(store.All(), (std::vector<std::pair<std::string, std::int32_t>>{
                             {"Keys", 1}, {"Level", 5}, {"Money", 150}}));

  const int writes = store.Writes;
  EXPECT_TRUE(Prefs::Flush());
  EXPECT_EQ(store.Writes, writes) << "nothing waiting, nothing written";
  // The callback holds a reference to the local list, so it has to be removed before the test
  // returns.
  Prefs::OnSaveFailure(nullptr);
}

TEST_F(PrefsFacade, ADeletedKeyIsNoLongerWaitingToBeSaved) {
  FillableStore store;
  Prefs::Use(&store);
  store.Full = true;
  EXPECT_FALSE(Prefs::SetInt("Level", 4));
  EXPECT_FALSE(Prefs::SetInt("Money", 9));
  // The store never had this key; only the waiting value exists. If it were kept, the flush below
  // would bring the deleted key back.
  Prefs::DeleteKey("Level");
  EXPECT_FALSE(Prefs::HasKey("Level"));
  store.Full = false;
  EXPECT_TRUE(Prefs::Flush());
  EXPECT_EQ(store.All(), (std::vector<std::pair<std::string, std::int32_t>>{{"Money", 9}}));
  store.Full = true;
  EXPECT_FALSE(Prefs::SetInt("Money", 10));
  // Has to clear both the saved 9 and the waiting 10, so the read falls back to the default of 0.
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasUnsaved());
  EXPECT_EQ(Prefs::GetInt("Money"), 0);
}

}  // namespace
}  // namespace klonkeroo
