#pragma once
// Headless runs of small levels made by the tests. Each run gets a fresh assets folder (the
// game's project file, words and its player rig and sound prefabs, plus the scenes a test
// writes) and a data directory that lasts for the test, so a second launch sees the first.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {

using json = nlohmann::json;

// What a run reported, with the lookups the tests share.
struct RunReport {
  json Report;
  std::string Err;
  int Code = 0;

  std::vector<json> Events(const std::string& type) const;
  std::vector<std::string> Logs() const;
  // Log lines that start with `prefix`.
  std::vector<std::string> LogsStartingWith(const std::string& prefix) const;
  // The reported object at `path`, or null when there is none.
  const json* Object(const std::string& path) const;
  // A component field of the object at `path`; null json when any part is missing.
  json Field(const std::string& path, const std::string& component, const std::string& field) const;
  bool ActiveInHierarchy(const std::string& path) const;
  bool HasPref(const std::string& key) const;
  int Pref(const std::string& key) const;
  // Names of the scenes loaded, in order.
  std::vector<std::string> ScenesLoaded() const;
};

// One value of a sample line written by the test driver ("koef=0.4 ...").
double SampleValue(const std::string& line, const std::string& key);

class GameRun {
 public:
  GameRun();

  void WriteScene(const std::string& name, const json& scene);
  // Writes saved progress before the next run, as an earlier install would have left it.
  void Seed(const std::map<std::string, int>& keys);
  // Runs `klonkeroo sim` in process with --data-dir, --report and --log added; `script` (when
  // not empty) is the pointer script.
  RunReport Run(std::vector<std::string> args, const json& script = json());

  const test::TempDirectory& Data() const { return _data; }

 private:
  test::TempDirectory _assets;
  test::TempDirectory _data;
  test::TempDirectory _scratch;
};

// --- Scene builders ------------------------------------------------------------------------

// A stand-in enemy: a body, a shot point and a deadly collider tagged "Death" in front of it.
json EnemyObject(const std::string& id, const std::string& state, json position,
                 double slowDownKoef);

struct LevelParts {
  // GameController fields (merged over a level with the listed enemies).
  json Controller = json::object();
  std::vector<json> Enemies;       // listed in Enemies in this order
  std::vector<json> Extra;         // further objects
  std::vector<std::string> Steps;  // test driver steps
  int SampleEvery = 0;
  int SampleEnemy = -1;
  // The track, along z from the origin; the finish line sits near its end.
  double TrackLength = 40.0;
  // Where the finish line stands along z; below 0: two metres before the track's end.
  double FinishAt = -1.0;
  // Player field overrides (for instance "_followSpeed").
  json PlayerFields = json::object();
  // The game's own HUD prefab instead of the small one the tests build; its overrides.
  bool GameHud = false;
  json HudOverrides = json::array();
};

// A level: controller, sound, track, the game's player rig, a HUD with control panel, start
// panel, progress bar and lesson panels, a finish line, the enemies and a test driver.
json LevelScene(const LevelParts& parts);
// A boot scene whose manager lists `scenes`.
json BootScene(const std::vector<std::string>& scenes);

}  // namespace klonkeroo::test
