// Where the player's files go, from --data-dir, XDG_DATA_HOME and HOME.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/prefs/DataDirectory.h"
#include "tests/prefs/PrefsFiles.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo {
namespace {

using ::testing::HasSubstr;

// A fixed directory handed to Resolve, so the expected paths do not depend on where the tests are
// started.
constexpr const char* WorkingDirectory = "/srv/games";

// An empty Override, XdgDataHome or Home stands for one that was not given.
struct ResolveCase {
  const char* Name;
  const char* Override;
  const char* XdgDataHome;
  const char* Home;
  const char* Expected;  // empty: no directory can be found
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ResolveCase& resolve, std::ostream* out) {
  *out << resolve.Name;
}

class DataDirectoryResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataDirectoryResolve, PicksTheDirectory) {
  const auto& c = GetParam();
  const auto resolved = DataDirectory::Resolve(c.Override, c.XdgDataHome, c.Home, WorkingDirectory);
  // A result has either a path or an error, never both here. The error must name the option with
  // which the player can help himself.
  if (std::string(c.Expected).empty()) {
    EXPECT_TRUE(resolved.Path.empty()) << resolved.Path;
    EXPECT_THAT(resolved.Error, HasSubstr("--data-dir"));
  } else {
    EXPECT_EQ(resolved.Error, "");
    EXPECT_EQ(resolved.Path, std::filesystem::path(c.Expected));
  }
}

// The klonkeroo folder is added below XDG_DATA_HOME and HOME, while an override is taken as the
// directory itself. For the normalized case, "..", taken from /srv/games, leads to /srv, and "."
// and the trailing slash drop out. In the last case both variables are relative, so neither
// counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectoryResolve,
    ::testing::Values(
        ResolveCase{"HomeOnly", "", "", "/home/ana", "/home/ana/.local/share/klonkeroo"},
        ResolveCase{"XdgBeatsHome", "", "/data/ana", "/home/ana", "/data/ana/klonkeroo"},
        ResolveCase{"XdgWithoutHome", "", "/data/ana", "", "/data/ana/klonkeroo"},
        ResolveCase{"XdgTrailingSlash", "", "/data/ana//", "/home/ana", "/data/ana/klonkeroo"},
        ResolveCase{"RelativeXdgIsIgnored", "", "data/ana", "/home/ana",
                    "/home/ana/.local/share/klonkeroo"},
        ResolveCase{"AbsoluteOverrideBeatsAll", "/mnt/saves", "/data/ana", "/home/ana",
                    "/mnt/saves"},
        ResolveCase{"RelativeOverrideFromWorkingDirectory", "saves", "/data/ana", "/home/ana",
                    "/srv/games/saves"},
        ResolveCase{"RelativeOverrideIsNormalized", "../saves/./slot1/", "", "/home/ana",
                    "/srv/saves/slot1"},
        ResolveCase{"OverrideWithoutHome", "saves", "", "", "/srv/games/saves"},
        ResolveCase{"NoHome", "", "", "", ""},
        ResolveCase{"RelativeHomeOnly", "", "data", "ana", ""}),
    [](const auto& test) { return test.param.Name; });

TEST(DataDirectory, CreateMakesTheDirectoryWithItsParents) {
  test::TempDirectory root;
  // Neither share nor klonkeroo exists yet, so both levels have to be made.
  DataDirectory directory{root.Path() / "share" / "klonkeroo", ""};
  EXPECT_TRUE(directory.Create()) << directory.Error;
  EXPECT_TRUE(std::filesystem::is_directory(directory.Path));
  EXPECT_TRUE(directory.Create()) << "an existing directory is fine";
}

TEST(DataDirectory, CreateReportsAPathThatCannotBeADirectory) {
  test::TempDirectory root;
  // A regular file stands where the parent directory would have to be.
  test::WriteBytes(root.Path() / "file", "");
  DataDirectory blocked{root.Path() / "file" / "klonkeroo", ""};
  EXPECT_FALSE(blocked.Create());
  EXPECT_THAT(blocked.Error,
              HasSubstr("cannot create the data directory " + blocked.Path.string()));

  // Here the path itself exists but is a file, which must not pass for an existing directory.
  DataDirectory aFile{root.Path() / "file", ""};
  EXPECT_FALSE(aFile.Create());
  EXPECT_THAT(aFile.Error, HasSubstr("--data-dir"));
}

TEST(DataDirectory, PrepareReadsTheEnvironmentAndCreatesTheDirectory) {
  test::TempDirectory root;
  ::setenv("XDG_DATA_HOME", root.Path().c_str(), 1);
  // The variable belongs to the whole process, so it is set just for this call and removed before
  // the checks.
  const auto fromEnvironment = DataDirectory::Prepare("");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(fromEnvironment.Error, "");
  EXPECT_EQ(fromEnvironment.Path, root.Path() / "klonkeroo");
  EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "klonkeroo"));

  // The override is used as given, with no klonkeroo folder below it.
  const auto overridden = DataDirectory::Prepare((root.Path() / "elsewhere").string());
  EXPECT_EQ(overridden.Path, root.Path() / "elsewhere");
  EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "elsewhere"));
}

}  // namespace
}  // namespace klonkeroo
