/*
 * Plays headless campaigns and times them frame by frame, then prints each level's cost against
 * its physics and its speed against real time; a second set of runs shows how enemy logic grows
 * with the size of a crowd. A campaign books each frame to the scene it began in and each load to
 * the scene it opened, and the printing code turns those sums into one ratio per level and round.
 * Every round starts from a new session or new crowds, and a failed one ends the printing with 1.
 */
#include "bench/level/LevelRatios.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "bench/level/Crowd.h"
#include "core/GameTypes.h"
#include "platform/session/GameSession.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
// These must equal the active scene names, because the figures are looked up by them. The length
// also sets the wins a run needs and its frame limit.
constexpr const char* kLevels[] = {"Tutorial", "Playground", "Backyard",
                                   "Dojo",     "Dominoes",   "Arena"};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));
// The seed of the figures the performance work started from.
constexpr std::uint32_t kSeed = 5;
// Both goals are only printed beside the figures; missing one still returns 0.
constexpr double kWallGoal = 1.25;
constexpr double kRealTimeGoal = 40.0;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// What one scene of a run cost: the frames that began in it (what the frame loop spent, less
// the ends of frames, where scenes load), their physics, its own load and the game time it
// lasted.
struct SceneFigures {
  // All four are sums in seconds over the whole run, so a level played again adds to its earlier
  // attempt.
  double Frames = 0.0;
  double Physics = 0.0;
  double Load = 0.0;
  double Game = 0.0;
};

// Scenes holds every scene a frame began in, not just the six levels. Won stays 0 when the session
// never starts.
struct Campaign {
  std::map<std::string, SceneFigures> Scenes;
  int Won = 0;
  std::string Error;
};

int LevelsWon(Engine& engine) {
  int won = 0;
  for (const RecordedEvent& e : engine.Events().Events()) {
    const EventValue* result = e.Find("result");
    // && binds tighter than +=, so an event adds 1 or 0. The type test must come before std::get,
    // which throws on a result that is not a string.
    won += e.Type == "autoplay" && result != nullptr &&
           std::holds_alternative<std::string>(*result) && std::get<std::string>(*result) == "won";
  }
  return won;
}

// A fresh install from the boot scene, the bot at the controls until it has won the six levels.
Campaign PlayCampaign() {
  Campaign run;
  RegisterGameTypes();
  // Declared before the session so that it is destroyed after it; the session's data directory
  // lies in it.
  test::TempDirectory data;
  SessionOptions options;
  options.Assets = std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets";
  options.DataDirectory = data.Path().string();
  options.Seed = kSeed;
  options.EchoLog = false;
  std::string notice;
  std::unique_ptr<GameSession> game = GameSession::Open(options, &run.Error, &notice);
  if (!game) return run;
  Engine& engine = game->GetEngine();
  if (!AddAutoplay(engine, kLevelCount, &run.Error)) return run;
  if (!engine.Scenes().LoadNow("Boot").Ok) {
    run.Error = "the boot scene did not load";
    return run;
  }
  // One limit for the whole campaign, not one per level: time left over by a quick level can be
  // spent by a slow one. A stuck bot ends the loop with too few wins instead of running for ever.
  const auto frames =
      static_cast<std::int64_t>(kLevelCount * SimOptions::kAutoplaySecondsPerLevel / kFrame);
  double loading = 0.0;
  for (std::int64_t frame = 0; frame < frames && !engine.QuitRequested(); ++frame) {
    // Taken before the frame, which may end in another scene.
    const std::string scene = engine.Scenes().ActiveSceneName();
    const Clock::time_point start = Clock::now();
    engine.Frame(kFrame);
    // A frame of 50 ms with 48 ms of loading counts as 2 ms here.
    const double wall = Seconds(Clock::now() - start) - engine.LastFrameCost().Loading;
    const FrameCost& cost = engine.LastFrameCost();
    // Scenes load at the ends of frames: the next level is read in one while the win screen
    // still shows and is made in a later one. Those ends belong to the level they open.
    loading += cost.Loading;
    const std::string loaded = engine.Scenes().ActiveSceneName();
    if (loaded != scene) {
      // With 30 ms of reading in an earlier frame and 20 ms in the one that switches, the new
      // scene gets 50 ms and the sum starts again from 0.
      run.Scenes[loaded].Load += loading;
      loading = 0.0;
    }
    SceneFigures& figures = run.Scenes[scene];
    figures.Frames += wall;
    figures.Physics += cost.Physics;
    figures.Game += kFrame;
    if (!engine.Scenes().LoadFailure().empty()) {
      run.Error = engine.Scenes().LoadFailure();
      break;
    }
  }
  run.Won = LevelsWon(engine);
  return run;
}

}  // namespace

int PrintLevelRatios(int rounds) {
  std::printf(
      "headless levels played by the bot (seed %u), %d rounds: the frames' wall time / their "
      "physics (goal <= %.2f), the same with the level's load, and game time / wall time with the "
      "load (goal >= %.0fx)\n",
      kSeed, rounds, kWallGoal, kRealTimeGoal);
  std::map<std::string, std::vector<double>> overPhysics, withLoad, realTime, loads;
  for (int round = 0; round < rounds; ++round) {
    const Campaign run = PlayCampaign();
    // Running out of frames leaves Error empty, so the wins are checked as well.
    if (!run.Error.empty() || run.Won < kLevelCount) {
      std::printf("  the run failed: %s (%d of %d levels won)\n",
                  run.Error.empty() ? "levels lost" : run.Error.c_str(), run.Won, kLevelCount);
      return 1;
    }
    for (const char* level : kLevels) {
      const auto found = run.Scenes.find(level);
      // Physics time is the divisor below, so it must be above zero.
      if (found == run.Scenes.end() || found->second.Physics <= 0.0) {
        std::printf("  the run never played %s\n", level);
        return 1;
      }
      const SceneFigures& f = found->second;
      // For 2.4 s of frames, 2.0 s of physics, 0.6 s of load and 120 s of game time, the figures
      // are 1.20, 1.50 with the load, and 120 / 3.0 = 40x real time.
      overPhysics[level].push_back(f.Frames / f.Physics);
      withLoad[level].push_back((f.Frames + f.Load) / f.Physics);
      realTime[level].push_back(f.Game / (f.Frames + f.Load));
      loads[level].push_back(f.Load * 1e3);
    }
  }
  for (const char* level : kLevels) {
    const std::vector<double>& ratio = overPhysics[level];
    const std::vector<double>& loaded = withLoad[level];
    const std::vector<double>& speed = realTime[level];
    // The slowest of the rounds is the one that must meet the real-time goal.
    std::printf(
        "  %-10s wall / physics min %.3f median %.3f (goal <= %.2f); with its load (median %.0f "
        "ms) min %.3f median %.3f; real time min %.1fx median %.1fx (goal >= %.0fx)\n",
        level, Min(ratio), Median(ratio), kWallGoal, Median(loads[level]), Min(loaded),
        Median(loaded), Min(speed), Median(speed), kRealTimeGoal);
  }
  return 0;
}

int PrintCrowdRatios(int rounds) {
  constexpr int kCounts[] = {10, 20, 40, 80};
  constexpr int kWarmFrames = 30;
  constexpr int kFrames = 180;
  constexpr double kGoalAt80 = 10.0;
  std::printf(
      "logic of a walking crowd against 10 enemies, %d rounds of %d frames (goal at 80: <= "
      "%.0fx)\n",
      rounds, kFrames, kGoalAt80);
  std::map<int, std::vector<double>> perFrame, ratio;
  for (int round = 0; round < rounds; ++round) {
    std::map<int, double> logic;
    for (const int count : kCounts) {
      Crowd crowd(count);
      if (!crowd.Error().empty()) {
        std::printf("  %d enemies: %s\n", count, crowd.Error().c_str());
        return 1;
      }
      crowd.EachEnemy([](Enemy& enemy) { enemy.StartMoveToPlayer(); });
      // These frames are not summed, which keeps the start of the walk out of the mean.
      for (int i = 0; i < kWarmFrames; ++i) crowd.Engine().Frame(kCrowdFrame);
      double sum = 0.0;
      for (int i = 0; i < kFrames; ++i) {
        crowd.Engine().Frame(kCrowdFrame);
        sum += crowd.Engine().LastFrameCost().Logic;
      }
      logic[count] = sum / kFrames;
      perFrame[count].push_back(logic[count] * 1e6);
    }
    // Waits until all sizes of this round are measured, so that each is divided by the ten enemies
    // of the same round. Cost that grows in step with the count gives 8x at 80 enemies, a little
    // under the goal of 10x.
    for (const int count : kCounts) ratio[count].push_back(logic[count] / logic[10]);
  }
  std::printf("  10 enemies: logic median %.1f us a frame\n", Median(perFrame[10]));
  for (const int count : {20, 40, 80}) {
    std::printf("  %d enemies: logic median %.1f us a frame, x min %.2f median %.2f", count,
                Median(perFrame[count]), Min(ratio[count]), Median(ratio[count]));
    if (count == 80) std::printf(" (goal <= %.0fx)", kGoalAt80);
    std::printf("\n");
  }
  return 0;
}

}  // namespace klonkeroo::bench
