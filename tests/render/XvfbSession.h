#pragma once
// What the end-to-end tests need to drive the real game binary under Xvfb: a started program
// that is ended when it goes out of scope, short commands (xdotool), patient waits, a free
// display number and the screenshots F12 leaves in the data directory.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/render/PngFile.h"

extern char** environ;

namespace klonkeroo::test {

namespace fs = std::filesystem;

// A started program, ended when this goes: politely first, then for sure.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (char** e = environ; *e != nullptr; ++e) _env.emplace_back(*e);
    for (const std::string& e : extraEnv) _env.push_back(e);
    std::vector<char*> env;
    for (const std::string& e : _env) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    if (posix_spawn(&_pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) _pid = -1;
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
    for (int i = 0; i < 100 && Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
inline bool AssetsPlaying(const fs::path& source, const fs::path& copy, const std::vector<std::string>& levels) {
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

// Waits for a condition, giving up after a generous while: a slow machine still passes.
template <class Condition>
bool WaitFor(Condition condition, int tries = 300) {
  for (int i = 0; i < tries; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

inline int FreeDisplay(int from) {
  for (int n = from; n < from + 200; ++n) {
    if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
        !fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) {
      return n;
    }
  }
  return -1;
}

inline std::vector<fs::path> Screenshots(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  return files;
}

// The game binary in a window of its own X server: started, found by its title and focused.
// Ready() says whether all of that worked; Problem() says what did not.
class GameWindow {
 public:
  GameWindow(const std::vector<std::string>& gameArgs, const std::vector<std::string>& extraEnv,
             fs::path screenshots)
      : _shots(std::move(screenshots)) {
    // Tests run side by side: each starts looking at a number of its own, and a server that
    // lost the race for its number (it exits at once) sends it on to the next free one.
    int from = 73 + static_cast<int>(getpid() % 100);
    for (int attempt = 0; attempt < 5 && !_xvfb; ++attempt) {
      _display = FreeDisplay(from);
      if (_display <= 0) break;
      _name = ":" + std::to_string(_display);
      auto xvfb = std::make_unique<Child>(
          std::vector<std::string>{"/usr/bin/Xvfb", _name, "-screen", "0", "800x1000x24", "-nolisten", "tcp"},
          std::vector<std::string>{});
      const bool up = WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(_display)) || !xvfb->Running(); });
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (up && xvfb->Running()) _xvfb = std::move(xvfb);
      from = _display + 1;
    }
    if (!_xvfb) {
      _problem = "no X server could be started on a free display";
      return;
    }
    std::vector<std::string> env = extraEnv;
    env.push_back("DISPLAY=" + _name);
    _game = std::make_unique<Child>(gameArgs, env);
    WaitFor([&] {
      _window = Output(Xdotool() + "search --name Klonkeroo 2>/dev/null | head -n 1");
      return !_window.empty() || !_game->Running();
    });
    if (_window.empty()) {
      _problem = "the game's window did not show";
      return;
    }
    Run("windowfocus --sync " + _window);
  }

  bool Ready() const { return _problem.empty(); }
  const std::string& Problem() const { return _problem; }
  bool Running() { return _game && _game->Running(); }

  // An xdotool command on this display.
  std::string Run(const std::string& command) { return Output(Xdotool() + command); }
  void Move(int x, int y) { Run("mousemove --window " + _window + " " + std::to_string(x) + " " + std::to_string(y)); }
  void Click() { Run("click --window " + _window + " 1"); }
  void Press() { Run("mousedown --window " + _window + " 1"); }
  void Release() { Run("mouseup --window " + _window + " 1"); }
  // F12, then waits until the count of screenshots reaches `count`; the newest is returned.
  fs::path Screenshot(std::size_t count) {
    const std::vector<fs::path> before = Screenshots(_shots);
    Run("key --window " + _window + " F12");
    if (!WaitFor([&] { return Screenshots(_shots).size() >= count; })) return {};
    for (const fs::path& f : Screenshots(_shots)) {
      if (std::find(before.begin(), before.end(), f) == before.end()) return f;
    }
    return {};
  }
  // Escape, then whether the game ended.
  bool Quit() {
    Run("key --window " + _window + " Escape");
    return WaitFor([&] { return !Running(); });
  }

 private:
  std::string Xdotool() const { return "DISPLAY=" + _name + " /usr/bin/xdotool "; }

  int _display = -1;
  std::string _name;
  fs::path _shots;
  std::string _problem;
  std::string _window;
  std::unique_ptr<Child> _xvfb;
  std::unique_ptr<Child> _game;
};

// Takes screenshots until the window shows a level rather than one flat colour: a sanitizer
// build takes a while to open it, and a start tap before that is lost. False if it never does.
inline bool WaitForTheLevel(GameWindow& game, std::size_t& shots) {
  for (int i = 0; i < 80; ++i) {
    const fs::path shot = game.Screenshot(++shots);
    const PngImage image = shot.empty() ? PngImage{} : ReadPng(shot.string());
    if (image.Ok) {
      const Rgb sky = image.At(image.Width / 2, image.Height / 5), ground = image.At(image.Width / 2, image.Height - 60);
      if (sky.R != ground.R || sky.G != ground.G || sky.B != ground.B) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return false;
}

}  // namespace klonkeroo::test
