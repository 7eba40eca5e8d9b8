#pragma once
// What the end-to-end tests need to drive the real game binary under Xvfb: a started program
// that is ended when it goes out of scope, short commands (xdotool), an X server of its own, the
// screenshots F12 leaves in the data directory, and the game's play state file (`play
// --state-file`), which every wait reads: a test waits for the state it needs, never for a
// stretch of time, within one overall time-out.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/render/PngFile.h"

extern char** environ;

namespace klonkeroo::test {

namespace fs = std::filesystem;

// A started program, ended when this goes: politely first, then for sure. `passFd`, if given,
// is the program's file descriptor 3. The program also ends with the test's process: a test
// killed from outside would otherwise leave its X server and game running, holding the output
// that ctest reads to its end.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
        int passFd = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (char** e = environ; *e != nullptr; ++e) _env.emplace_back(*e);
    for (const std::string& e : extraEnv) _env.push_back(e);
    std::vector<char*> env;
    for (const std::string& e : _env) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const pid_t parent = getpid();
    _pid = fork();
    if (_pid != 0) return;
    // Only async-signal-safe calls from here to exec: the test's process has other threads.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    if (passFd == 3) fcntl(3, F_SETFD, 0);
    if (passFd >= 0 && passFd != 3) dup2(passFd, 3);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  ~Child() { End(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return _pid > 0; }
  bool Running() {
    if (_pid <= 0) return false;
    int status = 0;
    if (waitpid(_pid, &status, WNOHANG) == _pid) {
      _pid = -1;
      return false;
    }
    return true;
  }
  void End() {
    if (!Running()) return;
    kill(_pid, SIGTERM);
    for (int i = 0; i < 125 && Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    if (Running()) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
      _pid = -1;
    }
  }

 private:
  pid_t _pid = -1;
  std::vector<std::string> _env;
};

// Runs a short command to its end and returns what it printed.
inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// A copy of the game's assets whose boot scene plays `levels`, for a test that needs a level of
// its own choosing first (run the game with KLONKEROO_ASSETS pointing at it).
inline bool AssetsPlaying(const fs::path& source, const fs::path& copy,
                          const std::vector<std::string>& levels) {
  std::error_code error;
  fs::copy(source, copy, fs::copy_options::recursive, error);
  if (error) return false;
  const fs::path boot = copy / "scenes" / "Boot.json";
  std::ifstream in(boot);
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  in.close();
  if (scene.is_discarded()) return false;
  for (nlohmann::json& object : scene["objects"]) {
    for (nlohmann::json& component : object["components"]) {
      if (component["type"] == "GlobalGameManager") component["fields"]["_sceneNames"] = levels;
    }
  }
  std::ofstream(boot, std::ios::trunc) << scene.dump(1);
  return true;
}

using Clock = std::chrono::steady_clock;

// The poll of every wait: one frame of the game.
inline void OneFramePoll() {
  std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

// Waits for a condition until `until`; true once it holds.
template <class Condition>
bool WaitUntil(Clock::time_point until, Condition condition) {
  while (!condition()) {
    if (Clock::now() >= until) return false;
    OneFramePoll();
  }
  return true;
}

inline std::vector<fs::path> Screenshots(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  return files;
}

// The whole of a test's waiting, however many steps it takes: a sanitizer build on a busy
// machine plays slowly, a game that is stuck fails the test once this is spent.
#ifdef KLONKEROO_SANITIZED
constexpr int kTestTimeOutSeconds = 900;
#else
constexpr int kTestTimeOutSeconds = 300;
#endif

using json = nlohmann::json;

// The game binary in a window of its own X server: started, found by its title and focused,
// writing its play state beside the screenshots' folder. Ready() says whether all of that
// worked; Problem() says what did not. Every wait spends from one time-out that starts here.
class GameWindow {
 public:
  GameWindow(std::vector<std::string> gameArgs, const std::vector<std::string>& extraEnv,
             fs::path screenshots)
      : _shots(std::move(screenshots)),
        _stateFile(_shots.parent_path() / "play-state.json"),
        _deadline(Clock::now() + std::chrono::seconds(kTestTimeOutSeconds)) {
    gameArgs.push_back("--state-file");
    gameArgs.push_back(_stateFile.string());
    // A server whose display does not answer is replaced before the game starts: a game that
    // finds no display plays headless instead and ends at once.
    for (int server = 0; server < 5 && !_xvfb && !TimedOut(); ++server) StartServer();
    if (!_xvfb) {
      _problem = "no X server could be started on a free display";
      return;
    }
    std::vector<std::string> env = extraEnv;
    env.push_back("DISPLAY=" + _name);
    _game = std::make_unique<Child>(gameArgs, env);
    WaitUntil(_deadline, [&] {
      _window = Output(Xdotool() + "search --name Klonkeroo 2>/dev/null | head -n 1");
      return !_window.empty() || !_game->Running();
    });
    if (_window.empty()) {
      _problem = Running()
                     ? "the game's window did not show"
                     : "the game ended before its window showed (no display on " + _name + "?)";
      return;
    }
    Run("windowfocus --sync " + _window);
  }

  bool Ready() const { return _problem.empty(); }
  // The test's time-out is spent.
  bool TimedOut() const { return Clock::now() >= _deadline; }
  const std::string& Problem() const { return _problem; }
  bool Running() { return _game && _game->Running(); }

  // An xdotool command on this display.
  std::string Run(const std::string& command) { return Output(Xdotool() + command); }
  void Move(int x, int y) {
    Run("mousemove --window " + _window + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void Click() { Run("click --window " + _window + " 1"); }
  void Press() {
    Run("mousedown --window " + _window + " 1");
    _holding = true;
  }
  void Release() {
    Run("mouseup --window " + _window + " 1");
    _holding = false;
  }
  // --- The play state ------------------------------------------------------------------------
  // The state the game wrote last (an empty object before its first frame).
  json State() const {
    std::ifstream in(_stateFile);
    json state = json::parse(in, nullptr, false);
    return state.is_object() ? state : json::object();
  }
  // Waits until the state passes `test`; false once the test's time-out is spent or the game
  // has ended. The last state read is kept for the failure message.
  // A game that stands still behind the pause a lost focus leaves gets the press that lifts it
  // (the game never sees that press), and a held press is made again after it.
  bool WaitForState(const std::function<bool(const json&)>& test) {
    bool passed = false;
    WaitUntil(_deadline, [&] {
      _last = State();
      if (_last.value("paused", false)) LiftPause();
      passed = !_last.empty() && test(_last);
      return passed || !Running();
    });
    return passed;
  }
  // Waits until the game has played `frames` more frames.
  bool WaitFrames(std::int64_t frames) {
    const std::int64_t from = State().value("frame", std::int64_t{0});
    return WaitForState(
        [&](const json& s) { return s.value("frame", std::int64_t{0}) >= from + frames; });
  }
  void LiftPause() {
    const bool holding = _holding;
    if (holding) Release();
    Click();
    WaitUntil(_deadline, [&] { return !State().value("paused", false) || !Running(); });
    if (holding) Press();
  }
  // Waits until the game has ended by itself.
  bool WaitForExit() {
    return WaitUntil(_deadline, [&] { return !Running(); });
  }
  // Waits until `condition` holds, for what the play state does not say (another file the game
  // writes); false once the test's time-out is spent or the game has ended.
  template <class Condition>
  bool WaitFor(Condition condition) {
    bool passed = false;
    WaitUntil(_deadline, [&] {
      passed = condition();
      return passed || !Running();
    });
    return passed;
  }
  // The state a failed wait saw last, for its message.
  std::string LastState() const { return _last.dump(); }
  // A button a press reaches now, bound to `operation` (and whose path holds `path`), once it
  // has stood still long enough to have slid home.
  static std::optional<json> LiveButton(const json& state, const std::string& operation,
                                        const std::string& path = "") {
    if (!state.contains("buttons")) return std::nullopt;
    for (const json& b : state["buttons"]) {
      if (b.value("operation", "") == operation &&
          b.value("path", "").find(path) != std::string::npos && b.value("still", 0.0) >= 0.3) {
        return b;
      }
    }
    return std::nullopt;
  }
  // Waits for that button and clicks its middle until the state passes `done`: a click can be
  // lost to the pause a lost focus leaves (the press that lifts it never reaches the game).
  bool ClickButton(const std::string& operation, const std::string& path,
                   const std::function<bool(const json&)>& done) {
    while (!TimedOut() && Running()) {
      std::optional<json> button;
      if (!WaitForState([&](const json& s) {
            return done(s) || (button = LiveButton(s, operation, path)).has_value();
          })) {
        return false;
      }
      if (done(_last)) return true;
      if (ClickUntil((*button)["x"].get<int>(), (*button)["y"].get<int>(), done, 1)) return true;
    }
    return false;
  }
  // Clicks at (x, y) until the state passes `test`, giving each click half a second of play
  // (30 frames) to show; at most `clicks` times. False once the time-out is spent.
  bool ClickUntil(int x, int y, const std::function<bool(const json&)>& test, int clicks = 1000) {
    for (int click = 0; click < clicks && !TimedOut() && Running(); ++click) {
      Move(x, y);
      Click();
      const std::int64_t from = State().value("frame", std::int64_t{0});
      bool passed = false;
      if (!WaitForState([&](const json& s) {
            passed = test(s);
            return passed || s.value("frame", std::int64_t{0}) >= from + 30;
          })) {
        return false;
      }
      if (passed) return true;
    }
    return false;
  }

  // F12, then waits until the count of screenshots reaches `count`; the newest is returned.
  fs::path Screenshot(std::size_t count) {
    const std::vector<fs::path> before = Screenshots(_shots);
    Run("key --window " + _window + " F12");
    if (!WaitUntil(_deadline, [&] { return Screenshots(_shots).size() >= count || !Running(); }))
      return {};
    for (const fs::path& f : Screenshots(_shots)) {
      if (std::find(before.begin(), before.end(), f) == before.end()) return f;
    }
    return {};
  }
  // Escape, then whether the game ended.
  bool Quit() {
    Run("key --window " + _window + " Escape");
    return WaitForExit();
  }

 private:
  std::string Xdotool() const { return "DISPLAY=" + _name + " /usr/bin/xdotool "; }

  // An X server of this test's own. It picks a free display number itself and writes it down
  // once it takes clients (-displayfd): tests of several builds run side by side on one machine.
  // Where many servers start and stop at once, a display that said so now and then turns
  // clients away all the same; the server is kept only once a client has been answered.
  void StartServer() {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    auto xvfb = std::make_unique<Child>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "800x1000x24",
                                 "-nolisten", "tcp"},
        std::vector<std::string>{}, pipeEnds[1]);
    close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty() || !xvfb->Running()) return;
    _name = ":" + number;
    if (Output(Xdotool() + "getdisplaygeometry 2>/dev/null").empty()) return;
    _display = std::stoi(number);
    _xvfb = std::move(xvfb);
  }

  int _display = -1;
  std::string _name;
  fs::path _shots;
  fs::path _stateFile;
  Clock::time_point _deadline;
  json _last;
  bool _holding = false;
  std::string _problem;
  std::string _window;
  std::unique_ptr<Child> _xvfb;
  std::unique_ptr<Child> _game;
};

// The screenshots of a run are kept for a person to look at when KLONKEROO_KEEP_SCREENSHOTS
// names a folder: `shot` is copied there as `name`.
inline void KeepScreenshot(const fs::path& shot, const std::string& name) {
  const char* keep = std::getenv("KLONKEROO_KEEP_SCREENSHOTS");
  if (keep == nullptr || shot.empty()) return;
  std::error_code error;
  fs::copy_file(shot, fs::path(keep) / name, fs::copy_options::overwrite_existing, error);
}

}  // namespace klonkeroo::test
