/*
 * Describes a level as JSON and loads it into a bench session. The constructor stops at the first
 * error and keeps its text, so Error() must be empty before the level is used.
 */
#include "bench/level/Crowd.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace klonkeroo::bench {
namespace {

using json = nlohmann::json;

json CrowdScene(int count) {
  json enemies = json::array();
  json objects = json::array();
  objects.push_back({{"id", "Ground"},
                     {"position", {0, -0.5, 20}},
                     {"components", json::array({{{"type", "BoxCollider"},
                                                  {"fields", {{"Size", {100, 1, 100}}}}}})}});
  AddRigOnAShortTrack(objects);
  for (int i = 0; i < count; ++i) {
    const std::string id = "E" + std::to_string(i);
    // Columns are 2 apart from -7 to 7, rows 3 apart from 14 on: enemy 10 is in column 2 of row 1,
    // at x -3, z 17.
    const double x = (i % 8) * 2.0 - 7.0;
    const double z = 14.0 + (i / 8) * 3.0;
    objects.push_back(
        {{"id", id},
         {"prefab", "Enemy"},
         {"position", {x, 0, z}},
         {"overrides", json::array({{{"fields", {{"Enemy", {{"_idleAttackDistance", 1.0}}}}}}})}});
    enemies.push_back({{"ref", id}});
  }
  // Added after the loop, since the enemy list is copied into it.
  objects.push_back({{"id", "Level"},
                     {"components", json::array({{{"type", "GameController"},
                                                  {"fields", {{"Enemies", enemies}}}}})}});
  return {{"objects", objects}};
}

}  // namespace

Crowd::Crowd(int count) : _session({{"Crowd", CrowdScene(count)}}), _error(_session.Error()) {
  if (!_error.empty()) return;
  if (!Engine().Scenes().LoadNow("Crowd").Ok) _error = "the crowd scene did not load";
  Engine().Frame(kCrowdFrame);
}

}  // namespace klonkeroo::bench
