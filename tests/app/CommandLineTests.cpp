// The klonkeroo binary as a user runs it: verbs, exit codes, messages, any working directory.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int Code = -1;
  std::string Out;
  std::string Err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream b;
  b << in.rdbuf();
  return b.str();
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    _root = fs::temp_directory_path() /
            ("klonkeroo-app-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(_root / "cwd");
    _data = _root / "data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(_root, ec);
  }

  // Runs the binary from an unrelated directory, as a user might.
  Outcome Run(const std::vector<std::string>& args, const std::string& prefix = "") {
    std::string command =
        "cd " + Quote((_root / "cwd").string()) + " && " + prefix + " " + Quote(KLONKEROO_BINARY);
    for (const auto& a : args) command += " " + Quote(a);
    command += " >" + Quote((_root / "out").string()) + " 2>" + Quote((_root / "err").string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(_root / "out"),
            Slurp(_root / "err")};
  }
  Outcome Prefs(const std::vector<std::string>& args) {
    std::vector<std::string> full = {"prefs", "--data-dir", _data.string()};
    full.insert(full.end(), args.begin(), args.end());
    return Run(full);
  }

  fs::path _root;
  fs::path _data;
};

TEST_F(CommandLine, PrefsSetsGetsListsDeletesAndResets) {
  EXPECT_EQ(Prefs({"get", "Level"}).Out, "0\n");  // absent keys read 0
  EXPECT_EQ(Prefs({"set", "Level", "3"}).Code, 0);
  EXPECT_EQ(Prefs({"set", "Money", "-2147483648"}).Code, 0);
  EXPECT_EQ(Prefs({"set", "level", "9"}).Code, 0);  // keys are case-sensitive
  EXPECT_EQ(Prefs({"get", "Level"}).Out, "3\n");
  EXPECT_EQ(Prefs({"list"}).Out, "Level=3\nMoney=-2147483648\nlevel=9\n");
  EXPECT_EQ(Prefs({"delete", "level"}).Code, 0);
  EXPECT_EQ(Prefs({"list"}).Out, "Level=3\nMoney=-2147483648\n");
  EXPECT_EQ(Prefs({"reset"}).Code, 0);
  EXPECT_EQ(Prefs({"list"}).Out, "");
}

TEST_F(CommandLine, BadCommandLinesExitWithTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"prefs"},
        {"prefs", "--data-dir", "/tmp/x", "get"},
        {"prefs", "--data-dir", "/tmp/x", "set", "Level", "three"},
        {"prefs", "--data-dir", "/tmp/x", "set", "Level", "2147483648"},
        {"prefs", "--data-dir", "/tmp/x", "shred"},
        {"prefs", "--data-dir", "/tmp/x", "set", "", "5"},
        {"prefs", "--data-dir", "/tmp/x", "get", ""},
        {"sim", "--frames", "-3"},
        {"dance"}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.Code, 2) << args.back();
    EXPECT_FALSE(o.Err.empty()) << args.back();
  }
}

// A folder the player names is used as given, or the game says it is wrong: it never quietly
// plays from some other copy of the assets.
TEST_F(CommandLine, AWrongAssetsFolderIsNamedAndRefused) {
  fs::create_directories(_root / "empty");
  for (const char* command : {"sim", "play"}) {
    const Outcome o = Run({command, "--data-dir", _data.string()},
                          "KLONKEROO_ASSETS=" + Quote((_root / "empty").string()));
    EXPECT_EQ(o.Code, 2) << command << ": " << o.Err;
    EXPECT_NE(o.Err.find("KLONKEROO_ASSETS is " + (_root / "empty").string() +
                         ", which holds no scenes/Boot.json"),
              std::string::npos)
        << command << ": " << o.Err;
  }
}

TEST_F(CommandLine, HelpOfEveryCommandPrintsTheUsageAndIsNoError) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               {"-h"},
                                               {"help"},
                                               {"play", "--help"},
                                               {"sim", "--help"},
                                               {"sim", "--frames", "3", "-h"},
                                               {"prefs", "--help"}}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.Code, 0) << args.back() << ": " << o.Err;
    EXPECT_NE(o.Out.find("usage: klonkeroo"), std::string::npos) << args.back();
  }
}

TEST_F(CommandLine, ASimWithoutAReportSaysInOneLineWhatItDid) {
  const Outcome o = Run({"sim", "--data-dir", _data.string(), "--frames", "30"});
  ASSERT_EQ(o.Code, 0) << o.Err;
  EXPECT_TRUE(o.Out.empty());
  EXPECT_NE(o.Err.find("klonkeroo sim: "), std::string::npos) << o.Err;
  EXPECT_NE(o.Err.find(", 30 frames, 0.50 s of game time, 0 levels won, 0 errors"),
            std::string::npos)
      << o.Err;
}

TEST_F(CommandLine, ARenderRunEndsWithItsLastScreenshot) {
  const fs::path shot = _root / "shot.png";
  // The GL driver keeps a few allocations to the end of the process, as in the render tests.
  const Outcome o = Run({"sim", "--data-dir", _data.string(), "--screen", "90x160", "--render",
                         "--screenshot", shot.string(), "--at", "0.5", "--report", "-"},
                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
  if (o.Code == 1 && o.Err.find("off-screen") != std::string::npos) GTEST_SKIP() << o.Err;
  ASSERT_EQ(o.Code, 0) << o.Err;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_EQ(nlohmann::json::parse(o.Out)["frames"], 30);
}

// Drawing reads the game and never steers it: a level the bot plays, bodies struck into the air
// over their shadows, reports the same with pictures as without.
TEST_F(CommandLine, ARenderRunReportsWhatTheSameRunWithoutPicturesDoes) {
  const auto reportOf = [this](const std::string& name, bool render) {
    std::vector<std::string> args = {"sim",      "--data-dir", (_root / name).string(),
                                     "--scene",  "Backyard",   "--autoplay",
                                     "--seed",   "3",          "--seconds",
                                     "4",        "--screen",   "90x160",
                                     "--report", "-"};
    if (render) args.push_back("--render");
    return Run(args, "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
  };
  const Outcome plain = reportOf("plain", false);
  ASSERT_EQ(plain.Code, 0) << plain.Err;
  ASSERT_NE(plain.Out.find("\"haptic\""), std::string::npos) << "the bot struck nobody";
  const Outcome drawn = reportOf("drawn", true);
  if (drawn.Code == 1 && drawn.Err.find("off-screen") != std::string::npos)
    GTEST_SKIP() << drawn.Err;
  ASSERT_EQ(drawn.Code, 0) << drawn.Err;
  const auto parted =
      std::mismatch(plain.Out.begin(), plain.Out.end(), drawn.Out.begin(), drawn.Out.end());
  EXPECT_TRUE(plain.Out == drawn.Out)
      << "the reports part at byte " << (parted.first - plain.Out.begin()) << ": "
      << plain.Out.substr(static_cast<std::size_t>(parted.first - plain.Out.begin()), 200);
}

TEST_F(CommandLine, SimFindsItsAssetsFromAnyDirectoryAndWritesAReport) {
  const Outcome o = Run({"sim", "--data-dir", _data.string(), "--frames", "5", "--report", "-"});
  ASSERT_EQ(o.Code, 0) << o.Err;
  const auto report = nlohmann::json::parse(o.Out);
  std::vector<std::string> loaded;
  for (const auto& e : report["events"]) {
    if (e["type"] == "sceneLoaded") loaded.push_back(e["name"]);
  }
  // The game opens the boot scene, which hands over to the scene of the saved level.
  ASSERT_EQ(loaded.size(), 2u) << report["events"];
  EXPECT_EQ(loaded[0], "Boot");
  EXPECT_EQ(report["scene"], loaded[1]);
  EXPECT_EQ(report["frames"], 5);
}

TEST_F(CommandLine, ASecondInstanceOnTheSameDataDirectoryRefusesToStart) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Headless runs go as fast as they can: enough frames to outlast the test.
    execl(KLONKEROO_BINARY, KLONKEROO_BINARY, "sim", "--data-dir", _data.c_str(), "--frames",
          "10000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first instance opens its store only once it holds the lock; poll for the store file
  // rather than for the lock itself, so this test never takes the lock before the child does.
  for (int i = 0; i < 500 && !fs::exists(_data / "prefs.sqlite"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const Outcome second = Prefs({"list"});
  const Outcome sim = Run({"sim", "--data-dir", _data.string(), "--frames", "1"});
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(second.Code, 1);
  EXPECT_NE(second.Err.find("already using the data directory"), std::string::npos) << second.Err;
  EXPECT_EQ(sim.Code, 1);
  EXPECT_NE(sim.Err.find("already using the data directory"), std::string::npos) << sim.Err;
  // Killed, the first instance left no stale lock behind.
  EXPECT_EQ(Prefs({"list"}).Code, 0);
}

TEST_F(CommandLine, PlayWithoutADisplayRunsTheHeadlessGameAndSaysSo) {
  const Outcome o = Run({"--data-dir", _data.string()}, "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(o.Code, 0) << o.Err;
  EXPECT_NE(o.Err.find("headless"), std::string::npos) << o.Err;
  EXPECT_NE(o.Err.find("headless on purpose: klonkeroo sim"), std::string::npos) << o.Err;
}

TEST_F(CommandLine, PrefsWarnsWhenItWritesIntoAStoreTheGameNeverLaunched) {
  const Outcome fresh = Prefs({"set", "Level", "4"});
  EXPECT_EQ(fresh.Code, 0) << fresh.Err;
  EXPECT_NE(fresh.Err.find("never been launched"), std::string::npos) << fresh.Err;
  fs::remove_all(_data);
  ASSERT_EQ(Run({"sim", "--data-dir", _data.string(), "--frames", "1"}).Code, 0);
  const Outcome launched = Prefs({"set", "Level", "4"});
  EXPECT_EQ(launched.Code, 0) << launched.Err;
  EXPECT_EQ(launched.Err, "");
}

}  // namespace
