// Two games on one data directory would overwrite each other's progress; the second must refuse.

#include <gtest/gtest.h>

#include "platform/prefs/InstanceLock.h"
#include "tests/prefs/ForkedChild.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

// The tests compare the whole message, so a change to its wording has to be made here as well.
std::string RefusalFor(const std::filesystem::path& directory) {
  return "another Klonkeroo is already using the data directory " + directory.string() +
         " (close it first or pass --data-dir)";
}

TEST(InstanceLock, SecondLockOnTheSameDirectoryIsRefusedUntilTheFirstIsReleased) {
  test::TempDirectory directory;
  {
    InstanceLock first(directory.Path());
    ASSERT_TRUE(first.Held()) << first.Error();
    EXPECT_EQ(first.Error(), "");

    // The refusal must also work inside one process, so a lock that the system grants per process
    // would not be enough.
    const InstanceLock second(directory.Path());
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(second.Error(), RefusalFor(directory.Path()));

    const InstanceLock moved(std::move(first));
    EXPECT_TRUE(moved.Held());
    EXPECT_FALSE(InstanceLock(directory.Path()).Held()) << "moving must not release the lock";
  }
  // Leaving the block destroyed the moved lock and freed the directory. The file stays behind, so
  // its presence alone does not mean that a game is running.
  const InstanceLock afterRelease(directory.Path());
  EXPECT_TRUE(afterRelease.Held()) << afterRelease.Error();
  EXPECT_TRUE(std::filesystem::exists(directory.Path() / "klonkeroo.lock"));
}

TEST(InstanceLock, LockOfAKilledGameDoesNotBlockTheNextOne) {
  test::TempDirectory directory;
  test::ForkedChild game([&](int reportTo) -> int {
    const InstanceLock lock(directory.Path());
    test::ForkedChild::Report(reportTo, lock.Held() ? 1 : 0);
    // Never returns, so the lock's destructor does not run and only the kill can end its hold.
    for (;;) ::pause();
  });
  // Read blocks until the child has reported, so the child holds the lock before the parent tries
  // it.
  ASSERT_EQ(game.Read(), 1);
  EXPECT_EQ(InstanceLock(directory.Path()).Error(), RefusalFor(directory.Path()));

  // Kill also waits for the child to end, so the next lock cannot race with its exit.
  game.Kill();
  const InstanceLock next(directory.Path());
  EXPECT_TRUE(next.Held()) << next.Error();
}

TEST(InstanceLock, MissingDirectoryIsReportedWithTheLockFile) {
  test::TempDirectory root;
  const InstanceLock lock(root.Path() / "missing");
  EXPECT_FALSE(lock.Held());
  EXPECT_NE(lock.Error().find((root.Path() / "missing" / "klonkeroo.lock").string()),
            std::string::npos)
      << lock.Error();
}

}  // namespace
}  // namespace klonkeroo
