// A save the game cannot read is never deleted: it is moved aside under a dated name, the player
// is told where, and the game starts with fresh progress.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/PrefsFiles.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using ::testing::HasSubstr;

// Builds files that are not usable saves, puts them where the store expects its own, and checks
// what opening does with them. The functions here return the bytes of one bad file each, using a
// scratch directory if they need a real database first; UnreadableCase pairs them, or a piece of
// SQL, with a test name. The parameterized test then follows a file through being moved aside, the
// notice, the fresh store and a second opening. Separate tests cover a readable store with one bad
// value, the log and index files, and repeated failures.
std::string RandomBytes(const std::filesystem::path&) {
  // The fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 generator(20261223);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
  return bytes;
}

std::string PlainText(const std::filesystem::path&) {
  return "Level=3\nCoins=20\n";
}

std::string SqliteHeaderThenZeros(const std::filesystem::path&) {
  // The length 16 takes in the literal's closing NUL, which is part of SQLite's signature: 15
  // characters and one zero byte.
  std::string bytes("SQLite format 3", 16);
  bytes.resize(4096, '\0');
  return bytes;
}

std::string HeaderWithoutAPage(const std::filesystem::path& scratch) {
  // An SQLite header is 100 bytes long, so this keeps the header and nothing of the page it
  // belongs to.
  return SqliteHeaderThenZeros(scratch).substr(0, 100);
}

std::string TruncatedStore(const std::filesystem::path& scratch) {
  {
    // The block closes the store before the file is read. Until then recent writes may sit in the
    // write-ahead log, which ReadBytes does not look at.
    auto opened = SqlitePrefsStore::Open(scratch);
    // An empty result signals that the setup failed; the test asserts that it has bytes before it
    // goes on.
    if (!opened.Store) return "";
    // Keys of 66 to 68 bytes make over 26 kB in all, enough to spread over several pages, so that
    // cutting the file in half loses whole pages and not just unused space.
    for (int i = 0; i < 400; ++i) {
      opened.Store->SetInt("Level" + std::to_string(i) + std::string(60, '.'), i);
    }
  }
  const auto bytes = test::ReadBytes(scratch / SqlitePrefsStore::FileName);
  return bytes.substr(0, bytes.size() / 2);
}

// A store that holds level 4, cut by a byte or two, as a copy to a full stick would leave it.
template <int Bytes>
std::string CutStore(const std::filesystem::path& scratch) {
  {
    auto opened = SqlitePrefsStore::Open(scratch);
    // The null check comes first, so SetInt is not called on a store that failed to open. As in
    // TruncatedStore, empty bytes report the failure.
    if (!opened.Store || !opened.Store->SetInt("Level", 4)) return "";
  }
  const auto bytes = test::ReadBytes(scratch / SqlitePrefsStore::FileName);
  // The signature and nearly all content survive, and the length is what gives the damage away: a
  // file of 8192 bytes becomes 8191, no longer a whole number of pages. The count is a template
  // parameter so that each variant is a plain function that fits the Bytes pointer.
  return bytes.substr(0, bytes.size() - Bytes);
}

std::string SqliteFileWith(const std::filesystem::path& scratch, const std::string& sql) {
  const auto file = scratch / "made.sqlite";
  // RunSql closes its connection before returning, so the bytes read next are complete, and it
  // throws if the SQL is wrong.
  test::RunSql(file, sql);
  return test::ReadBytes(file);
}

// One bad file, made either by a function or by SQL. Bytes decides: if it is set, Sql is ignored.
struct UnreadableCase {
  const char* Name;
  std::string (*Bytes)(const std::filesystem::path& scratch);
  std::string Sql = "";  // when Bytes is null: an SQLite file made by running this

  std::string Make(const std::filesystem::path& scratch) const {
    return Bytes ? Bytes(scratch) : SqliteFileWith(scratch, Sql);
  }
};

// GoogleTest finds this by its name and argument types and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const UnreadableCase& unreadable, std::ostream* out) {
  *out << unreadable.Name;
}

class UnreadablePrefsFile : public ::testing::TestWithParam<UnreadableCase> {};

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& directory) {
  // The whole name has to match, so a moved "-wal" or "-shm" companion is not counted as a save.
  // The optional number at the end allows for names that would otherwise be equal within one
  // second.
  static const std::regex name(R"(prefs\.sqlite\.unreadable-\d{8}-\d{6}(-\d+)?)");
  std::vector<std::filesystem::path> moved;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (std::regex_match(entry.path().filename().string(), name)) moved.push_back(entry.path());
  }
  // Directory order is unspecified; sorting lets two listings be compared directly.
  std::sort(moved.begin(), moved.end());
  return moved;
}

TEST_P(UnreadablePrefsFile, IsMovedAsideAndAFreshStoreStarts) {
  // Files used to build the bad save stay in their own directory, so the data directory holds just
  // the file under test.
  test::TempDirectory scratch;
  test::TempDirectory directory;
  const auto file = directory.Path() / "prefs.sqlite";
  const std::string original = GetParam().Make(scratch.Path());
  ASSERT_FALSE(original.empty());
  test::WriteBytes(file, original);

  auto opened = SqlitePrefsStore::Open(directory.Path());
  ASSERT_TRUE(opened.Store) << opened.Error;
  EXPECT_EQ(opened.Error, "");
  const auto moved = MovedAside(directory.Path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(test::ReadBytes(moved[0]), original) << "the unreadable file must be kept as it was";
  EXPECT_THAT(opened.Notice,
              HasSubstr("saved progress in " + file.string() + " could not be read"));
  EXPECT_THAT(opened.Notice,
              HasSubstr("it was moved to " + moved[0].string() + " and the game starts fresh"));

  EXPECT_TRUE(opened.Store->All().empty());
  ASSERT_TRUE(opened.Store->SetInt("Level", 4));
  opened.Store.reset();
  auto reopened = SqlitePrefsStore::Open(directory.Path());
  ASSERT_TRUE(reopened.Store) << reopened.Error;
  EXPECT_EQ(reopened.Notice, "");
  EXPECT_EQ(reopened.Store->GetInt("Level"), 4);
  // The second opening must find the fresh store readable: the same single file is still set
  // aside, and no other has joined it.
  EXPECT_EQ(MovedAside(directory.Path()), moved);
}

// The layout the store accepts, without a version, so each user adds the user_version it needs.
constexpr const char* OurTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);";

// The first seven cases are damaged or foreign bytes. The SQL ones are sound databases that fail
// on layout: other tables, a missing column, a key without a uniqueness rule, and the right table
// under version 2 where the store writes 1.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePrefsFile,
    ::testing::Values(
        UnreadableCase{"RandomBytes", RandomBytes}, UnreadableCase{"PlainText", PlainText},
        UnreadableCase{"SqliteHeaderThenZeros", SqliteHeaderThenZeros},
        UnreadableCase{"HeaderWithoutAPage", HeaderWithoutAPage},
        UnreadableCase{"TruncatedStore", TruncatedStore},
        UnreadableCase{"CutByOneByte", CutStore<1>}, UnreadableCase{"CutByTwoBytes", CutStore<2>},
        UnreadableCase{"OtherProgramsTables", nullptr,
                       "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('Ana');"},
        UnreadableCase{"MissingValueColumn", nullptr,
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, score INTEGER);"
                       "PRAGMA user_version = 1;"},
        UnreadableCase{"KeyIsNotUnique", nullptr,
                       "CREATE TABLE prefs (key TEXT, value INTEGER); PRAGMA user_version = 1;"},
        UnreadableCase{"NewerLayout", nullptr, std::string(OurTable) + "PRAGMA user_version = 2;"}),
    [](const auto& test) { return test.param.Name; });

// One value of the wrong type costs that value, not the store: the rest is kept, the key reads
// as absent and is named, and a write puts a good value in its place.
TEST(UnusablePrefsValue, IsLeftOutAndNamedAndTheRestIsKept) {
  // SQLite keeps each of these as written despite the INTEGER column, since neither 'three' nor
  // 3.5 converts to a whole number without loss. The last two are integers just out of reach: cut
  // to 32 bits, 4294967296 would read as 0 and -2147483649 as 2147483647.
  const std::vector<std::pair<const char*, const char*>> cases = {{"text", "'three'"},
                                                                  {"real", "3.5"},
                                                                  {"blob", "x'0304'"},
                                                                  {"beyond 32 bits", "4294967296"},
                                                                  {"below 32 bits", "-2147483649"}};
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    test::TempDirectory directory;
    const auto file = directory.Path() / SqlitePrefsStore::FileName;
    // The bad row stands between two good ones, so loading has to carry on past it to find Sound.
    test::RunSql(file, std::string(OurTable) + "PRAGMA user_version = 1;" +
                           "INSERT INTO prefs VALUES ('Money', 150), ('Level', " + value +
                           "), ('Sound', 1);");
    auto opened = SqlitePrefsStore::Open(directory.Path());
    ASSERT_TRUE(opened.Store) << opened.Error;
    EXPECT_TRUE(MovedAside(directory.Path()).empty()) << "the store stays where it is";
    EXPECT_EQ(opened.Store->UnusableKeys(), std::vector<std::string>{"Level"});
    EXPECT_THAT(opened.Notice, HasSubstr(file.string()));
    EXPECT_THAT(opened.Notice, HasSubstr("(Level)"));
    EXPECT_EQ(opened.Store->All(),
              (std::vector<std::pair<std::string, std::int32_t>>{{"Money", 150}, {"Sound", 1}}));

    // Saving over the bad value repairs the file itself: after reopening, the key is no longer
    // named and no notice is given.
    ASSERT_TRUE(opened.Store->SetInt("Level", 1));
    opened.Store.reset();
    auto reopened = SqlitePrefsStore::Open(directory.Path());
    ASSERT_TRUE(reopened.Store) << reopened.Error;
    EXPECT_EQ(reopened.Notice, "");
    EXPECT_TRUE(reopened.Store->UnusableKeys().empty());
    EXPECT_EQ(reopened.Store->GetInt("Level"), 1);
  }
}

TEST(UnreadablePrefsFileCompanions, LogAndIndexFilesMoveWithTheirStore) {
  test::TempDirectory directory;
  const auto file = directory.Path() / "prefs.sqlite";
  test::WriteBytes(file, "not a store");
  // SQLite pairs a log with its database by name, so a log left behind would end up next to the
  // fresh store, to which it does not belong.
  test::WriteBytes(directory.Path() / "prefs.sqlite-wal", "stale log");
  test::WriteBytes(directory.Path() / "prefs.sqlite-shm", "stale index");

  auto opened = SqlitePrefsStore::Open(directory.Path());
  ASSERT_TRUE(opened.Store) << opened.Error;
  const auto moved = MovedAside(directory.Path());
  ASSERT_EQ(moved.size(), 1u);
  // Companions keep their suffix after the new name. A missing file reads as empty bytes, so one
  // that was not moved fails here too.
  EXPECT_EQ(test::ReadBytes(moved[0].native() + "-wal"), "stale log");
  EXPECT_EQ(test::ReadBytes(moved[0].native() + "-shm"), "stale index");
}

TEST(UnreadablePrefsFileCompanions, ASecondUnreadableFileNeverReplacesTheFirst) {
  test::TempDirectory directory;
  const auto file = directory.Path() / "prefs.sqlite";
  for (const char* bytes : {"first broken save", "second broken save"}) {
    // From the second round on this overwrites the fresh store that the previous opening made.
    // That store was closed at the end of its round, so nothing holds the file open.
    test::WriteBytes(file, bytes);
    auto opened = SqlitePrefsStore::Open(directory.Path());
    ASSERT_TRUE(opened.Store) << opened.Error;
    ASSERT_NE(opened.Notice, "");
  }
  const auto moved = MovedAside(directory.Path());
  ASSERT_EQ(moved.size(), 2u);
  // Both rounds can fall within the same second, and the test makes no claim about which name
  // sorts first, so the contents are sorted before they are compared.
  std::vector<std::string> kept = {test::ReadBytes(moved[0]), test::ReadBytes(moved[1])};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first broken save", "second broken save"}));
}

}  // namespace
}  // namespace klonkeroo
