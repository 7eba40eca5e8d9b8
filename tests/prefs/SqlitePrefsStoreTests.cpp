// The on-disk store: what persists, where it lives, and how failures reach the caller.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <limits>

#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/prefs/PrefsFiles.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using ::testing::HasSubstr;

// Exercises the on-disk store through its public calls and then checks the result from outside: by
// reopening the directory, by a separate SQLite connection, or by looking at the files. This
// helper opens a store that should raise neither an error nor a notice; its checks don't stop the
// test, so callers assert the returned pointer before using it. A store is closed before its
// directory is opened again, so what is read back comes from disk. The two full-disk tests do
// their writing in a child process, which reports its progress to the parent for comparison with
// the reopened store.
std::unique_ptr<SqlitePrefsStore> OpenCleanly(const std::filesystem::path& directory) {
  auto opened = SqlitePrefsStore::Open(directory);
  EXPECT_EQ(opened.Error, "");
  EXPECT_EQ(opened.Notice, "");
  return std::move(opened.Store);
}

TEST(SqlitePrefsStore, EveryChangeSurvivesClosingAndReopening) {
  test::TempDirectory directory;
  MemoryPrefsStore model;
  {
    auto store = OpenCleanly(directory.Path());
    ASSERT_TRUE(store);
    // The same calls go to both stores, and the in-memory one serves as the expected result. Their
    // return values are not checked here, as a call that failed on one side would show when the
    // two lists are compared.
    for (PrefsStore* target :
         {static_cast<PrefsStore*>(store.get()), static_cast<PrefsStore*>(&model)}) {
      target->SetInt("Level", 7);
      target->SetInt("Coins", std::numeric_limits<std::int32_t>::max());
      target->SetInt("Debt", std::numeric_limits<std::int32_t>::min());
      target->SetInt("'; DELETE FROM prefs; --", 5);
      target->SetInt("Temporary", 1);
      target->DeleteKey("Temporary");
      target->SetInt("Level", 8);
    }
  }
  auto reopened = OpenCleanly(directory.Path());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->All(), model.All());

  ASSERT_TRUE(reopened->DeleteAll());
  reopened.reset();
  auto emptied = OpenCleanly(directory.Path());
  ASSERT_TRUE(emptied);
  EXPECT_TRUE(emptied->All().empty());
}

TEST(SqlitePrefsStore, FileIsAPlainVersionedTableInWriteAheadLogMode) {
  test::TempDirectory directory;
  auto store = OpenCleanly(directory.Path());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("Level", 9));
  EXPECT_EQ(store->FilePath(), directory.Path() / "prefs.sqlite");

  // A second connection sees the write at once: it was committed, not merely cached.
  sqlite3* reader = nullptr;
  // Opened read-only, so looking at the file cannot create or change anything in it.
  ASSERT_EQ(sqlite3_open_v2(store->FilePath().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  // Gives the first column of the first row as text, whatever its SQL type, so the number 9
  // compares as "9". SQL that fails to prepare leaves the statement null, and stepping that yields
  // no row, so it ends as "<no row>". The text is copied before finalizing because SQLite's
  // pointer dies with the statement. The query must not select NULL, which has no text to copy.
  auto single = [reader](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(reader, sql, -1, &statement, nullptr);
    std::string text = sqlite3_step(statement) == SQLITE_ROW
                           ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                           : "<no row>";
    sqlite3_finalize(statement);
    return text;
  };
  EXPECT_EQ(single("PRAGMA user_version"), "1");
  // Write-ahead logging is recorded in the database file itself, so a connection that did not ask
  // for it still reports it.
  EXPECT_EQ(single("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(single("SELECT value FROM prefs WHERE key = 'Level'"), "9");
  sqlite3_close(reader);
}

TEST(SqlitePrefsStore, CreatesAMissingDataDirectoryWithItsParents) {
  test::TempDirectory root;
  const auto nested = root.Path() / "share" / "klonkeroo";
  auto store = OpenCleanly(nested);
  ASSERT_TRUE(store);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.sqlite"));
}

TEST(SqlitePrefsStore, ReportsADataDirectoryThatCannotBeCreated) {
  test::TempDirectory root;
  // A regular file stands where a parent directory is needed. This fails for every user, while a
  // permission-based obstacle would not stop root.
  test::WriteBytes(root.Path() / "file", "not a directory");
  const auto impossible = root.Path() / "file" / "klonkeroo";
  const auto opened = SqlitePrefsStore::Open(impossible);
  EXPECT_FALSE(opened.Store);
  EXPECT_THAT(opened.Error, HasSubstr("cannot create the data directory " + impossible.string()));
  EXPECT_THAT(opened.Error, HasSubstr("--data-dir"));
}

TEST(SqlitePrefsStore, SomethingOtherThanAFileInItsPlaceIsReportedAndLeftAlone) {
  test::TempDirectory directory;
  std::filesystem::create_directory(directory.Path() / "prefs.sqlite");
  const auto opened = SqlitePrefsStore::Open(directory.Path());
  EXPECT_FALSE(opened.Store);
  EXPECT_THAT(opened.Error, HasSubstr("cannot open saved progress in " +
                                      (directory.Path() / "prefs.sqlite").string()));
  EXPECT_TRUE(std::filesystem::is_directory(directory.Path() / "prefs.sqlite"));
  // One entry means that the directory was not moved aside and that no log or replacement file
  // appeared next to it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1);
}

TEST(SqlitePrefsStore, EmptyFileLeftBeforeTheFirstCommitBecomesAFreshStore) {
  test::TempDirectory directory;
  // SQLite takes a zero-length file for an empty database, so this must not be treated as an
  // unreadable save; OpenCleanly fails the test if a notice is given.
  test::WriteBytes(directory.Path() / "prefs.sqlite", "");
  auto store = OpenCleanly(directory.Path());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->SetInt("Level", 2));
  store.reset();
  auto reopened = OpenCleanly(directory.Path());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->GetInt("Level"), 2);
}

// A full disk, played by a file size limit in a child process: the write must say it failed,
// reads keep the saved value, and every write that did succeed is on disk.
TEST(SqlitePrefsStore, AFailedWriteReturnsFalseAndKeepsWhatWasSaved) {
  test::TempDirectory directory;
  // The limit applies to each file. The loop below would store 999 keys of over 2000 bytes, about
  // 2 MB, so it runs into these 262144 bytes long before its end.
  constexpr rlim_t FileSizeLimit = 256 * 1024;
  const std::string padding(2000, 'x');
  auto key = [&padding](std::int32_t number) { return "Key" + std::to_string(number) + padding; };
  // These become the child's exit status, and the assertion message after Wait spells out the same
  // numbers, so the two must change together.
  enum Outcome : int {
    Passed = 0,
    OpenFailed,
    NeverFailed,
    SilentFailure,
    CacheChanged,
    LostValue
  };

  // The limit and the ignored signal belong to a whole process. Setting them in a child leaves the
  // test process free to reopen the store and write normally.
  test::ForkedChild child([&](int reportTo) {
    auto opened = SqlitePrefsStore::Open(directory.Path());
    if (!opened.Store) return static_cast<int>(OpenFailed);
    auto& store = *opened.Store;
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error that SQLite can pass on,
    // instead of ending the process. The limit is set after Open, so creating the store is not
    // affected by it.
    const rlimit limit{FileSizeLimit, FileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (std::int32_t number = 1; number < 1000; ++number) {
      if (store.SetInt(key(number), number)) {
        test::ForkedChild::Report(reportTo, number);
        continue;
      }
      // The sign tells the parent the outcome: 12 means key 12 was saved, -13 that key 13 failed.
      // Numbering starts at 1 because 0 has no sign.
      test::ForkedChild::Report(reportTo, -number);
      if (store.LastError().find(store.FilePath().string()) == std::string::npos) {
        return static_cast<int>(SilentFailure);
      }
      // The failed value must not be readable from memory either, or the game would show progress
      // that is gone at the next start.
      if (store.HasKey(key(number))) return static_cast<int>(CacheChanged);
      // For the first number there is no earlier key to look up.
      if (number > 1 && store.GetInt(key(number - 1)) != number - 1) {
        return static_cast<int>(LostValue);
      }
      return static_cast<int>(Passed);
    }
    return static_cast<int>(NeverFailed);
  });

  std::int32_t lastSaved = 0;
  std::int32_t failed = 0;
  while (const auto reported = child.Read()) {
    if (*reported > 0) lastSaved = *reported;
    if (*reported < 0) failed = -*reported;
  }
  const int outcome = child.Wait();
  ASSERT_EQ(outcome, Passed) << "child outcome " << outcome
                             << " (1 open failed, 2 never failed, 3 failure had no message, "
                                "4 failed value was cached, 5 earlier value lost)";
  ASSERT_GT(lastSaved, 0) << "the limit must leave room for some writes";
  // Writes stop at the first failure, so the failed number directly follows the last saved one.
  ASSERT_EQ(failed, lastSaved + 1);

  auto reopened = OpenCleanly(directory.Path());
  ASSERT_TRUE(reopened);
  // The exact count catches a stray extra row as well as a lost one, such as the failed key
  // turning up on disk after all.
  EXPECT_EQ(reopened->All().size(), static_cast<std::size_t>(lastSaved));
  for (std::int32_t number = 1; number <= lastSaved; ++number) {
    EXPECT_EQ(reopened->GetInt(key(number)), number);
  }
  EXPECT_FALSE(reopened->HasKey(key(failed)));
}

// The same full disk against values saved together: the batch that does not fit leaves none of
// its values behind, on disk or in memory, and the store goes on saving what does fit.
TEST(SqlitePrefsStore, ABatchThatDoesNotFitSavesNoneOfItsValues) {
  test::TempDirectory directory;
  constexpr rlim_t FileSizeLimit = 256 * 1024;
  const std::string padding(2000, 'x');
  // Exit statuses again, numbered as in this test's own assertion message; 4 and 5 differ in
  // meaning from the test above.
  enum Outcome : int {
    Passed = 0,
    OpenFailed,
    NeverFailed,
    SilentFailure,
    CacheChanged,
    StuckAfter
  };

  test::ForkedChild child([&](int reportTo) {
    auto opened = SqlitePrefsStore::Open(directory.Path());
    if (!opened.Store) return static_cast<int>(OpenFailed);
    auto& store = *opened.Store;
    ::signal(SIGXFSZ, SIG_IGN);
    // Set after Open and with SIGXFSZ ignored, so that the batch fails with an error and the child
    // lives on to inspect the store.
    const rlimit limit{FileSizeLimit, FileSizeLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    for (std::int32_t number = 1; number < 1000; ++number) {
      // The first key is small, so the batch is cut after it has gone in.
      const std::vector<std::pair<std::string, std::int32_t>> batch = {
          {"Small" + std::to_string(number), number},
          {"Big" + std::to_string(number) + padding, number}};
      if (store.SetInts(batch)) {
        test::ForkedChild::Report(reportTo, number);
        continue;
      }
      test::ForkedChild::Report(reportTo, -number);
      if (store.LastError().find(store.FilePath().string()) == std::string::npos) {
        return static_cast<int>(SilentFailure);
      }
      // The small key matters most here: it went in before the big one failed, so it is the one
      // that stays if the batch is not undone as a whole.
      if (store.HasKey(batch[0].first) || store.HasKey(batch[1].first)) {
        return static_cast<int>(CacheChanged);
      }
      // Room for a small value is still there: a failed batch must not leave the store stuck in it.
      if (!store.SetInt("Small" + std::to_string(number), number))
        return static_cast<int>(StuckAfter);
      return static_cast<int>(Passed);
    }
    return static_cast<int>(NeverFailed);
  });

  std::int32_t lastSaved = 0;
  std::int32_t failed = 0;
  while (const auto reported = child.Read()) {
    if (*reported > 0) lastSaved = *reported;
    if (*reported < 0) failed = -*reported;
  }
  const int outcome = child.Wait();
  ASSERT_EQ(outcome, Passed) << "child outcome " << outcome
                             << " (1 open failed, 2 never failed, 3 failure had no message, "
                                "4 failed batch was cached, 5 store stuck after the failure)";
  ASSERT_GT(lastSaved, 0);
  ASSERT_EQ(failed, lastSaved + 1);

  auto reopened = OpenCleanly(directory.Path());
  ASSERT_TRUE(reopened);
  // The small key of the failed batch does exist by now, through the separate write, so the big
  // key is what shows that the batch itself left nothing.
  EXPECT_FALSE(reopened->HasKey("Big" + std::to_string(failed) + padding));
  EXPECT_EQ(reopened->GetInt("Small" + std::to_string(failed)), failed)
      << "written on its own afterwards";
  // Two keys for each saved batch and one for the small value written alone: 50 saved batches
  // would give 101.
  EXPECT_EQ(reopened->All().size(), static_cast<std::size_t>(2 * lastSaved + 1));
}

}  // namespace
}  // namespace klonkeroo
