/*
 * Builds small levels as JSON, runs them through the headless simulator inside the test process,
 * and answers questions about the report it prints. The scene builders return plain json,
 * WriteScene stores it in a temporary assets folder, and Run names the folders on the command line
 * and parses the output. Scenes and seeded values have to be written before the Run that should
 * see them. Saved data carries over between runs of one GameRun, and a failed run leaves the
 * report null with only the code and error text filled in.
 */
#include "tests/game/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/game/TestDriver.h"
#include "tests/support/GameAssets.h"

namespace klonkeroo::test {

// Returns copies in report order. A report without "events", such as the null one a failed run
// leaves, gives an empty list rather than an exception.
std::vector<json> RunReport::Events(const std::string& type) const {
  std::vector<json> found;
  if (!Report.contains("events")) return found;
  for (const json& e : Report["events"]) {
    if (e["type"] == type) found.push_back(e);
  }
  return found;
}

std::vector<std::string> RunReport::Logs() const {
  std::vector<std::string> lines;
  for (const json& e : Events("log")) lines.push_back(e["text"].get<std::string>());
  return lines;
}

std::vector<std::string> RunReport::LogsStartingWith(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : Logs()) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// The pointer leads into Report itself, so it is good only while this RunReport lives and its
// Report is unchanged. The first object with a matching path wins.
const json* RunReport::Object(const std::string& path) const {
  if (!Report.contains("objects")) return nullptr;
  for (const json& o : Report["objects"]) {
    if (o["path"] == path) return &o;
  }
  return nullptr;
}

json RunReport::Field(const std::string& path, const std::string& component,
                      const std::string& field) const {
  const json* o = Object(path);
  // Each contains check has to come before its lookup, because operator[] on a const json needs
  // the key to exist and cannot add it.
  if (o == nullptr || !(*o)["components"].contains(component)) return json();
  const json& c = (*o)["components"][component];
  return c.contains(field) ? c[field] : json();
}

bool RunReport::ActiveInHierarchy(const std::string& path) const {
  const json* o = Object(path);
  // False covers two cases: the object is inactive, or no object has this path.
  return o != nullptr && (*o)["activeInHierarchy"].get<bool>();
}

bool RunReport::HasPref(const std::string& key) const {
  // The lookup of "prefs" is unguarded, so call this, and Pref, only on a report that was parsed
  // after a successful run.
  return Report["prefs"].contains(key);
}

int RunReport::Pref(const std::string& key) const {
  // A missing key reads as 0. Use HasPref to tell that from a stored 0.
  return HasPref(key) ? Report["prefs"][key].get<int>() : 0;
}

std::vector<std::string> RunReport::ScenesLoaded() const {
  std::vector<std::string> names;
  for (const json& e : Events("sceneLoaded")) names.push_back(e["name"].get<std::string>());
  return names;
}

double SampleValue(const std::string& line, const std::string& key) {
  // The leading space and the "=" make the key match as a whole word: in "enemy tint=0.5 t=1.2"
  // the key "t" gives 1.2 and does not stop at "tint". The number ends where stod meets a
  // character that cannot belong to it.
  const std::string marker = " " + key + "=";
  const std::size_t at = line.find(marker);
  // A missing key gives a number far outside the expected samples instead of throwing, so range
  // checks such as "above 0.7" fail on it.
  if (at == std::string::npos) return -12345.0;
  return std::stod(line.substr(at + marker.size()));
}

GameRun::GameRun() {
  RegisterTestTypes();
  // The game's own prefabs and animations, so the levels the tests write use the real rig and
  // the real enemies.
  CopyGameAssets(_assets,
                 {"project.json", "words/en.json", "words/ru.json", "prefabs", "animations"});
}

void GameRun::WriteScene(const std::string& name, const json& scene) {
  _assets.Write("scenes/" + name + ".json", scene.dump(1));
}

void GameRun::Seed(const std::map<std::string, int>& keys) {
  // This is the same folder Run passes as --data-dir, which is how the next run finds the values.
  // The store is local and goes out of scope before that run starts.
  PrefsOpenResult opened = SqlitePrefsStore::Open(_data.Path());
  ASSERT_TRUE(opened.Store) << opened.Error;
  for (const auto& [key, value] : keys) ASSERT_TRUE(opened.Store->SetInt(key, value)) << key;
}

RunReport GameRun::Run(std::vector<std::string> args, const json& script) {
  // The arguments are taken by value, so the caller's list is not changed. The report is written
  // to the out stream, which is parsed below.
  args.insert(args.end(), {"--data-dir", _data.Path().string(), "--report", "-", "--log"});
  // Only a null script is left out. An empty array is not null and would still be written and
  // passed.
  if (!script.is_null()) {
    _scratch.Write("script.json", script.dump());
    args.insert(args.end(), {"--script", (_scratch.Path() / "script.json").string()});
  }
  std::ostringstream out, err;
  RunReport report;
  report.Code = RunSimCommand(args, {out, err, _assets.Path()});
  report.Err = err.str();
  // Output is parsed only on success, since json::parse throws on text that is not JSON. After a
  // failure Report stays null and Err holds what was printed.
  if (report.Code == 0) report.Report = json::parse(out.str());
  return report;
}

// --- Scene builders ------------------------------------------------------------------------

namespace {

json Rect(json anchorMin, json anchorMax, json position, json size) {
  return {{"type", "RectTransform"},
          {"fields",
           {{"AnchorMin", anchorMin},
            {"AnchorMax", anchorMax},
            {"Pivot", {0.5, 0.5, 0}},
            {"AnchoredPosition", position},
            {"SizeDelta", size}}}};
}

json FullScreen() {
  // The anchors span the parent from corner to corner, so a zero offset and zero extra size fill
  // it exactly.
  return Rect({0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0});
}

json Panel(const std::string& id, bool active) {
  return {
      {"id", id},
      {"name", id},
      {"active", active},
      {"components", json::array({Rect({0.5, 0.5, 0}, {0.5, 0.5, 0}, {0, 400, 0}, {800, 150, 0}),
                                  {{"type", "Image"}, {"fields", {{"RaycastTarget", false}}}}})}};
}

}  // namespace

json EnemyObject(const std::string& id, const std::string& state, json position,
                 double slowDownKoef) {
  // Child ids are built from the enemy's id: "E0" gets "E0Aim" and "E0Attack". The ShotPoint
  // reference must spell the same id as the child below, and enemy ids must differ within a scene.
  json enemy = {
      {"type", "Enemy"},
      {"fields",
       {{"State", state}, {"SlowDownKoef", slowDownKoef}, {"ShotPoint", {{"ref", id + "Aim"}}}}}};
  json attack = {{"type", "BoxCollider"}, {"fields", {{"IsTrigger", true}, {"Size", {1, 2, 1}}}}};
  json children = json::array();
  children.push_back({{"id", id + "Aim"}, {"name", "ShotPoint"}, {"position", {0, 1.4, 0}}});
  children.push_back({{"id", id + "Attack"},
                      {"name", "Attack"},
                      {"tag", "Death"},
                      {"position", {0, 1, 0}},
                      {"components", json::array({attack})}});
  return {{"id", id},
          {"name", id},
          {"tag", "Enemy"},
          {"position", position},
          {"components", json::array({enemy})},
          {"children", children}};
}

json LevelScene(const LevelParts& parts) {
  json controller = {{"HandBorderAngleY", 40},
                     {"HandBorderAngleX", 30},
                     {"AngleSmoothness", 10},
                     {"MoveSmoothness", 10},
                     {"Enemies", json::array()}};
  // Only references go here; the objects themselves are appended near the end. The order gives
  // each enemy its index in the controller's list.
  for (const json& enemy : parts.Enemies) controller["Enemies"].push_back({{"ref", enemy["id"]}});
  // Runs after the defaults so that the caller's fields win. It replaces whole top-level keys, so
  // an "Enemies" entry in Controller would replace the list built above, not extend it.
  controller.update(parts.Controller);

  json objects = json::array();
  objects.push_back(
      {{"id", "Level"},
       {"name", "Level"},
       {"components", json::array({{{"type", "GameController"}, {"fields", controller}}})}});
  objects.push_back({{"id", "Sound"}, {"prefab", "SoundManager"}});
  // Three points on a straight line: a length of 40 gives z = 0, 20 and 40.
  const json track =
      json::array({{0, 0, 0}, {0, 0, parts.TrackLength * 0.5}, {0, 0, parts.TrackLength}});
  objects.push_back(
      {{"id", "Track"},
       {"name", "Track"},
       {"components", json::array({{{"type", "PathSpline"}, {"fields", {{"Points", track}}}}})}});

  json overrides = json::array();
  overrides.push_back({{"fields", {{"PathFollower", {{"Path", {{"ref", "Track"}}}}}}}});
  // An empty object adds no Player override, leaving the prefab's own values in place.
  if (!parts.PlayerFields.empty())
    overrides.push_back({{"fields", {{"Player", parts.PlayerFields}}}});
  objects.push_back({{"id", "Rig"}, {"prefab", "PlayerRig"}, {"overrides", overrides}});

  json finish = {{"type", "BoxCollider"},
                 {"fields", {{"IsTrigger", true}, {"Center", {0, 1, 0}}, {"Size", {6, 3, 1}}}}};
  // Zero counts as a given position; only negative values choose the default. With FinishAt -1 and
  // a track of 40 the line stands at z = 38.
  objects.push_back(
      {{"id", "FinishLine"},
       {"name", "FinishLine"},
       {"tag", "Finish"},
       {"position", {0, 0, parts.FinishAt >= 0 ? parts.FinishAt : parts.TrackLength - 2}},
       {"components", json::array({finish})}});

  // These references name the ids of the HUD children built below, so an id has to change in both
  // places.
  json ui = {{"_controlCameraPanel", {{"ref", "ControlPanel"}}},
             {"_startPanel", {{"ref", "StartPanel"}}},
             {"_progressBarImage", {{"ref", "ProgressBar"}}},
             {"_firstLessonPanel", {{"ref", "FirstLesson"}}},
             {"_secondLessonPanel", {{"ref", "SecondLesson"}}},
             {"_throwingEnemyLessonPanel", {{"ref", "ThrowingEnemyLesson"}}}};
  json controlBinding = {{"Target", {{"ref", "HudUI"}}},
                         {"PressOperation", "StartHolding"},
                         {"ReleaseOperation", "FinishHolding"}};
  json startBinding = {{"Target", {{"ref", "HudUI"}}}, {"PressOperation", "StartPanelClick"}};
  json children = json::array();
  // The image is fully transparent but, unlike the progress bar's, does not switch RaycastTarget
  // off, because this panel has to receive the presses.
  children.push_back(
      {{"id", "ControlPanel"},
       {"name", "ControlPanel"},
       {"components", json::array({FullScreen(),
                                   {{"type", "Image"}, {"fields", {{"Color", {0, 0, 0, 0}}}}},
                                   {{"type", "PointerBinding"}, {"fields", controlBinding}}})}});
  children.push_back(
      {{"id", "ProgressBar"},
       {"name", "ProgressBar"},
       {"components",
        json::array(
            {Rect({0.5, 1, 0}, {0.5, 1, 0}, {0, -80, 0}, {700, 50, 0}),
             {{"type", "Image"}, {"fields", {{"FillAmount", 0.5}, {"RaycastTarget", false}}}}})}});
  for (const char* lesson : {"FirstLesson", "SecondLesson", "ThrowingEnemyLesson"})
    children.push_back(Panel(lesson, false));
  children.push_back(
      {{"id", "StartPanel"},
       {"name", "StartPanel"},
       {"components", json::array({FullScreen(),
                                   {{"type", "Image"}, {"fields", {{"Color", {0, 0, 0, 0.2}}}}},
                                   {{"type", "PointerBinding"}, {"fields", startBinding}}})}});
  // The ui fields and children built above are used only by the small HUD, and HudOverrides only
  // by the prefab one.
  if (parts.GameHud) {
    objects.push_back({{"id", "Hud"}, {"prefab", "Hud"}, {"overrides", parts.HudOverrides}});
  } else {
    // The id "HudUI" sits on the GameUI component, not on the object, so the pointer bindings
    // reach the component whose operations they name.
    objects.push_back(
        {{"id", "Hud"},
         {"name", "Hud"},
         {"components", json::array({{{"type", "Canvas"}},
                                     {{"type", "GameUI"}, {"id", "HudUI"}, {"fields", ui}}})},
         {"children", children}});
  }

  json driver = {{"type", "TestDriver"},
                 {"fields",
                  {{"Steps", parts.Steps},
                   {"SampleEvery", parts.SampleEvery},
                   {"SampleEnemy", parts.SampleEnemy}}}};
  objects.push_back({{"id", "Driver"}, {"name", "Driver"}, {"components", json::array({driver})}});
  // Adds the enemy objects that the controller's references point to. Extra objects follow and are
  // not listed in the controller.
  for (const json& enemy : parts.Enemies) objects.push_back(enemy);
  for (const json& extra : parts.Extra) objects.push_back(extra);
  return {{"objects", objects}};
}

json BootScene(const std::vector<std::string>& scenes) {
  json manager = {{"type", "GlobalGameManager"}, {"fields", {{"_sceneNames", scenes}}}};
  json boot = {
      {"id", "Boot"}, {"name", "GlobalGameManager"}, {"components", json::array({manager})}};
  return {{"objects", json::array({boot})}};
}

}  // namespace klonkeroo::test
