// Texts by identifier and language, with the fallbacks that keep a missing translation visible,
// and errors that say which file is broken and how.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/WordTable.h"
#include "tests/support/CaseName.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using test::TempDirectory;

// Starts each test with a small English and Russian table already loaded. OnlyEnglish is left out
// of the Russian file on purpose, to exercise the fallback.
class Words : public testing::Test {
 protected:
  void SetUp() override {
    _assets.Write("words/en.json", R"({"Play": "Play", "OnlyEnglish": "Settings"})");
    _assets.Write("words/ru.json", R"({"Play": "Играть"})");
    // Load returns an empty string on success and otherwise the error text; a failure here keeps
    // the test body from running.
    ASSERT_EQ(_table.Load(_assets.Path(), "en"), "");
    ASSERT_EQ(_table.Load(_assets.Path(), "ru"), "");
  }

  TempDirectory _assets;
  WordTable _table;
};

struct LookupCase {
  const char* Identifier;
  const char* Language;
  const char* Expected;
};

class WordLookup : public Words, public testing::WithParamInterface<LookupCase> {};

TEST_P(WordLookup, FindsTextOrFallsBack) {
  EXPECT_EQ(_table.Text(GetParam().Identifier, GetParam().Language), GetParam().Expected);
}

// The order is the asked language, then English, then the identifier itself. OnlyEnglish in
// Russian gives the English "Settings", German was never loaded and so gives English, and Nowhere
// comes back as it is.
INSTANTIATE_TEST_SUITE_P(Cases, WordLookup,
                         testing::Values(LookupCase{"Play", "en", "Play"},
                                         LookupCase{"Play", "ru", "Играть"},
                                         LookupCase{"OnlyEnglish", "ru", "Settings"},
                                         LookupCase{"Play", "de", "Play"},
                                         LookupCase{"Nowhere", "ru", "Nowhere"},
                                         LookupCase{"Nowhere", "en", "Nowhere"}));

// Complaint is a part of the expected error, not the whole message.
struct BrokenCase {
  const char* Name;
  const char* Content;
  const char* Complaint;
};

class BrokenWordFile : public Words, public testing::WithParamInterface<BrokenCase> {};

// SetUp has already loaded a good Russian table. Loading the broken file over it must report the
// error and change nothing, so a bad edit does not lose the texts in use.
TEST_P(BrokenWordFile, IsReportedWithFileNameAndKeepsEarlierTable) {
  _assets.Write("words/ru.json", GetParam().Content);
  const std::string error = _table.Load(_assets.Path(), "ru");
  EXPECT_NE(error.find((_assets.Path() / "words" / "ru.json").string()), std::string::npos)
      << error;
  EXPECT_NE(error.find(GetParam().Complaint), std::string::npos) << error;
  EXPECT_EQ(_table.Text("Play", "ru"), "Играть");
}

// One bad value refuses the whole file: in NumberValue the entry for Play is fine, but Lives is
// not a text. The message names the JSON type that was found.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenWordFile,
    testing::Values(
        BrokenCase{"NotJson", "{\"Play\": \"Играть\"", "not valid JSON"},
        BrokenCase{"Empty", "", "not valid JSON"},
        BrokenCase{"NotAnObject", R"(["Play", "Играть"])", "found array"},
        BrokenCase{"NumberValue", R"({"Play": "Играть", "Lives": 3})", "\"Lives\" is number"},
        BrokenCase{"NestedValue", R"({"Menu": {"Play": "Играть"}})", "\"Menu\" is object"}),
    test::CaseName());

TEST_F(Words, MissingFileAndBadLanguageNameAreReported) {
  const std::string missing = _table.Load(_assets.Path(), "de");
  EXPECT_NE(missing.find("de.json"), std::string::npos) << missing;
  EXPECT_NE(missing.find("cannot be opened"), std::string::npos) << missing;
  // The language becomes part of a file name, and this one would lead out of the words directory.
  EXPECT_NE(_table.Load(_assets.Path(), "../en"), "");
  // A failed load leaves no table behind for that language.
  EXPECT_TRUE(_table.Identifiers("de").empty());
}

// Checks the real word files in the source tree, not ones written by the test.
TEST(ShippedWords, LoadCleanlyAndTranslateOnlyEnglishIdentifiers) {
  WordTable table;
  const std::filesystem::path assets = std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets";
  ASSERT_EQ(table.Load(assets, "en"), "");
  ASSERT_EQ(table.Load(assets, "ru"), "");
  const auto english = table.Identifiers("en");
  EXPECT_FALSE(english.empty());
  // A Russian text under an identifier English lacks is a typo the fallback would hide.
  for (const auto& identifier : table.Identifiers("ru")) {
    // binary_search needs sorted input, so this relies on Identifiers returning its list in order.
    EXPECT_TRUE(std::binary_search(english.begin(), english.end(), identifier)) << identifier;
  }
}

}  // namespace
}  // namespace klonkeroo
