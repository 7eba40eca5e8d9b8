// Start-up of the game's window against a bare SDL2 + OpenGL window, both under the same X
// server (run it under xvfb-run): the time from starting the process to its first presented
// frame (the game's boot screen with its loading bar), and the peak resident memory once a few
// hundred frames are shown (the game by then is in its level). The two start by turns (game,
// bare, game, ...) so both meet the same load of a shared machine; ratios' minimum and median.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Start {
  bool Ok = false;
  double FirstFrameMs = 0;
  double PeakMiB = 0;
};

Start Run(const std::vector<std::string>& command, const std::string& probe, int frames) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const long long started = MonotonicNanoseconds();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    ::setenv("KLONKEROO_PROBE_FD", std::to_string(pipeEnds[1]).c_str(), 1);
    ::setenv("KLONKEROO_PROBE_FRAMES", std::to_string(frames).c_str(), 1);
    ::setenv("LD_PRELOAD", probe.c_str(), 1);
    // Their messages (no audio device under a bare X server, and so on) are not the figures.
    if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  long long firstFrame = 0, peakKiB = 0;
  if (std::sscanf(text.c_str(), "%lld %lld", &firstFrame, &peakKiB) != 2) return {};
  return {true, static_cast<double>(firstFrame - started) / 1e6,
          static_cast<double>(peakKiB) / 1024.0};
}

struct Spread {
  double Min, Median;
};

Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v.front(), v[v.size() / 2]};
}

}  // namespace

// startup_bench GAME PROBE BARE [ROUNDS]
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(
        stderr, "usage: startup_bench GAME PROBE BARE [ROUNDS] (under an X server: xvfb-run -a)\n");
    return 2;
  }
  const std::string game = argv[1], probe = std::filesystem::absolute(argv[2]).string(),
                    bare = argv[3];
  const int rounds = argc >= 5 ? std::max(1, std::atoi(argv[4])) : 7;
  constexpr int kFrames = 300;
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("klonkeroo-startup-" + std::to_string(::getpid()));
  std::vector<double> time, memory, gameMs, bareMs, gameMiB, bareMiB;
  for (int round = 0; round < rounds; ++round) {
    std::filesystem::remove_all(data);
    const Start ours =
        Run({game, "play", "--data-dir", data.string(), "--window", "540x960"}, probe, kFrames);
    const Start plain = Run({bare}, probe, kFrames);
    if (!ours.Ok || !plain.Ok) {
      std::fprintf(stderr, "startup_bench: %s did not present %d frames (is there an X server?)\n",
                   ours.Ok ? bare.c_str() : game.c_str(), kFrames);
      std::filesystem::remove_all(data);
      return 1;
    }
    time.push_back(ours.FirstFrameMs / plain.FirstFrameMs);
    memory.push_back(ours.PeakMiB / plain.PeakMiB);
    gameMs.push_back(ours.FirstFrameMs);
    bareMs.push_back(plain.FirstFrameMs);
    gameMiB.push_back(ours.PeakMiB);
    bareMiB.push_back(plain.PeakMiB);
  }
  std::filesystem::remove_all(data);
  const Spread t = SpreadOf(time), m = SpreadOf(memory);
  std::printf("play under X / a bare SDL2 + GL window, %d rounds\n", rounds);
  std::printf(
      "  start to first frame: %.0f ms / %.0f ms median: ratio min %.3f median %.3f (goal <= "
      "1.3)\n",
      SpreadOf(gameMs).Median, SpreadOf(bareMs).Median, t.Min, t.Median);
  std::printf(
      "  peak memory after %d frames: %.1f MiB / %.1f MiB median: ratio min %.3f median %.3f (goal "
      "<= 1.3)\n",
      kFrames, SpreadOf(gameMiB).Median, SpreadOf(bareMiB).Median, m.Min, m.Median);
  return 0;
}
