// What every store promises game code, checked on the in-memory store and the on-disk one alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using namespace std::string_literals;

// Runs each test body against both kinds of store. SetUp picks the implementation from the
// StoreKind parameter and keeps it behind a PrefsStore pointer, and the bodies reach it through
// Store() alone, so they can check nothing but the shared interface. GoogleTest builds a new
// fixture for each test and parameter, so no saved key carries over from one test to the next. A
// new kind of store needs an enum value, a branch in SetUp and an entry in the instantiation at
// the end.
enum class StoreKind { Memory, Sqlite };

class PrefsStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam() == StoreKind::Memory) {
      _store = std::make_unique<MemoryPrefsStore>();
      return;
    }
    auto opened = SqlitePrefsStore::Open(_directory.Path());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so Store() is not dereferenced
    // while _store is null.
    ASSERT_TRUE(opened.Store) << opened.Error;
    _store = std::move(opened.Store);
  }

  PrefsStore& Store() { return *_store; }

 private:
  // Declared before _store because members are destroyed in reverse order: the store closes its
  // file before the directory goes away.
  test::TempDirectory _directory;
  std::unique_ptr<PrefsStore> _store;
};

TEST_P(PrefsStoreContract, AbsentKeyReadsZeroOrTheGivenDefault) {
  EXPECT_EQ(Store().GetInt("BestScore"), 0);
  EXPECT_EQ(Store().GetInt("BestScore", 42), 42);
  EXPECT_FALSE(Store().HasKey("BestScore"));

  ASSERT_TRUE(Store().SetInt("BestScore", 0));
  EXPECT_TRUE(Store().HasKey("BestScore"));
  EXPECT_EQ(Store().GetInt("BestScore", 42), 0) << "a saved 0 is a value, not an absence";
}

TEST_P(PrefsStoreContract, KeysAreCaseSensitive) {
  ASSERT_TRUE(Store().SetInt("Level", 3));
  ASSERT_TRUE(Store().SetInt("level", 5));
  EXPECT_EQ(Store().GetInt("Level"), 3);
  EXPECT_EQ(Store().GetInt("level"), 5);
  EXPECT_FALSE(Store().HasKey("LEVEL"));
}

TEST_P(PrefsStoreContract, UnusualKeysRoundTripWithoutTouchingOtherKeys) {
  // The s suffix on the NUL key keeps all ten bytes; a plain literal would end at "nul". The
  // quoted keys would change the statement if a store pasted them into its SQL text.
  const std::vector<std::string> keys = {
      "",
      "with space",
      "it's",
      "say \"hi\"",
      "a;b",
      "100%",
      "_%_",
      "Ünïcödé 🎮 鍵",
      "nul\0inside"s,
      "\xff\xfe not utf-8",
      "x'); DROP TABLE prefs; --",
      "' OR '1'='1",
  };
  ASSERT_TRUE(Store().SetInt("Coins", 77));
  // Values start at 1, so a lost key, which reads as 0, cannot pass for a saved one. All keys are
  // written before any is read, so two keys that a store confuses show up as an overwritten value.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(Store().SetInt(keys[i], static_cast<std::int32_t>(i) + 1)) << Store().LastError();
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(Store().GetInt(keys[i]), static_cast<std::int32_t>(i) + 1) << "key: " << keys[i];
  }
  EXPECT_EQ(Store().GetInt("Coins"), 77);
  EXPECT_FALSE(Store().HasKey("nul")) << "a key ends at its length, not at a NUL byte";
  EXPECT_EQ(Store().All().size(), keys.size() + 1);
}

TEST_P(PrefsStoreContract, ExtremeValuesRoundTrip) {
  for (const std::int32_t value : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1,
                                   std::numeric_limits<std::int32_t>::max()}) {
    ASSERT_TRUE(Store().SetInt("Value", value));
    // The default differs from every value in the list, so a missing key cannot look like a saved
    // 0.
    EXPECT_EQ(Store().GetInt("Value", 12345), value);
  }
}

TEST_P(PrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
  ASSERT_TRUE(Store().SetInt("Level", 3));
  ASSERT_TRUE(Store().SetInt("Coins", 20));
  EXPECT_TRUE(Store().DeleteKey("Level"));
  EXPECT_FALSE(Store().HasKey("Level"));
  EXPECT_EQ(Store().GetInt("Level", -1), -1);
  EXPECT_EQ(Store().GetInt("Coins"), 20);
  // Deleting a key that was not there counts as success: the key is absent afterwards either way.
  EXPECT_TRUE(Store().DeleteKey("NeverSaved"));
}

TEST_P(PrefsStoreContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  ASSERT_TRUE(Store().SetInt("Level", 3));
  ASSERT_TRUE(Store().SetInt("Coins", 20));
  EXPECT_TRUE(Store().DeleteAll());
  EXPECT_TRUE(Store().All().empty());
  EXPECT_FALSE(Store().HasKey("Coins"));
  ASSERT_TRUE(Store().SetInt("Coins", 1));
  EXPECT_EQ(Store().GetInt("Coins"), 1);
}

TEST_P(PrefsStoreContract, AllListsEveryKeyOnceInByteOrder) {
  for (const char* key : {"b", "ä", "B", "a", "_", "9", "10", ""})
    ASSERT_TRUE(Store().SetInt(key, 1));
  ASSERT_TRUE(Store().SetInt("a", 2));
  // Order goes by unsigned bytes, not by number or alphabet: "10" precedes "9" because '1' is less
  // than '9', and "ä" comes last because its first UTF-8 byte, 0xC3, is above every ASCII byte.
  // The second write to "a" changes its value to 2 without adding an entry.
  const std::vector<std::pair<std::string, std::int32_t>> expected = {
      {"", 1}, {"10", 1}, {"9", 1}, {"B", 1}, {"_", 1}, {"a", 2}, {"b", 1}, {"ä", 1}};
  EXPECT_EQ(Store().All(), expected);
}

TEST_P(PrefsStoreContract, ValuesSavedTogetherAreAllSavedAndTheLastOfAKeyWins) {
  ASSERT_TRUE(Store().SetInt("Money", 40));
  // Level appears twice in one batch, so 3 must give way to 4, while Money replaces the 40 saved
  // earlier. That leaves two keys, not three or four.
  ASSERT_TRUE(Store().SetInts({{"Level", 3}, {"Money", 90}, {"Level", 4}}));
  EXPECT_EQ(Store().GetInt("Level"), 4);
  EXPECT_EQ(Store().GetInt("Money"), 90);
  EXPECT_EQ(Store().All().size(), 2u);
  EXPECT_TRUE(Store().SetInts({})) << "nothing to save is no failure";
  EXPECT_TRUE(Store().SetInts({{"Money", 90}})) << "an unchanged value is no failure";
  EXPECT_EQ(Store().LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract,
                         ::testing::Values(StoreKind::Memory, StoreKind::Sqlite),
                         [](const auto& test) {
                           return test.param == StoreKind::Memory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace klonkeroo
