// The headless runner end to end, in process: options, script, session, frames and report.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DrifterComponent.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

// Code starts at -1 so a result that was never filled in can't pass for exit code 0. Report parses
// Out anew on each call and returns a separate document, and it throws when Out holds no JSON,
// which is why the tests assert the exit code first.
struct RunResult {
  int Code = -1;
  std::string Out;
  std::string Err;
  json Report() const { return json::parse(Out); }
};

// Every test gets its own fixture object, so each starts with new script and data directories and
// the script counter at zero.
class HeadlessRunner : public ::testing::Test {
 protected:
  // Runs before every test in the process, so it relies on the registration tolerating repeated
  // calls.
  void SetUp() override { RegisterTestTypes(); }

  // Runs the whole command in process with string streams in place of the console. The arguments
  // are taken by value, so adding to them here never changes the caller's list.
  RunResult Run(std::vector<std::string> args, bool withDataDir = true) {
    if (withDataDir) {
      // The data directory goes in front because the table of refusals has rows that end in an
      // option without its value. With {"--seed"}, appending would make "--data-dir" the seed's
      // value and a different error would come out.
      args.insert(args.begin(), {"--data-dir", DataPath().string()});
    }
    std::ostringstream out, err;
    RunResult result;
    result.Code = RunSimCommand(args, {out, err, SIM_FIXTURES});
    result.Out = out.str();
    result.Err = err.str();
    return result;
  }

  // Each call writes a new file, script1.json, then script2.json, so one test can hold several
  // scripts. The stream is a temporary that is destroyed at the end of its statement, so the text
  // is flushed and the file closed before the path is handed to a run.
  std::string WriteScript(const std::string& text) {
    const auto path = _scripts.Path() / ("script" + std::to_string(++_scriptCount) + ".json");
    std::ofstream(path) << text;
    return path.string();
  }

  // Returns a pointer into the given report, or null when no object has that exact hierarchy path.
  // The report must outlive the pointer: keep it in a variable, or use the pointer within the same
  // expression that made the report.
  const json* FindObject(const json& report, const std::string& path) {
    for (const json& o : report["objects"]) {
      if (o["path"] == path) return &o;
    }
    return nullptr;
  }

  // Gives the next run a new data directory. Prefs are part of the report, so a second run on the
  // first one's directory could differ because of stored data and not because of the seed or the
  // script.
  void FreshData() { _data = std::make_unique<TempDirectory>(); }
  const std::filesystem::path& DataPath() const { return _data->Path(); }

  // Kept apart from the data directory, so a script path stays valid after FreshData and can be
  // passed to several runs.
  TempDirectory _scripts;
  int _scriptCount = 0;
  std::unique_ptr<TempDirectory> _data = std::make_unique<TempDirectory>();
};

// Thirty frames at the default sixty per second make 0.5 s. With no scene named, the run opens
// Boot, whose load is the first event in the report.
TEST_F(HeadlessRunner, ReportsSceneTimesObjectsAndRegisteredFields) {
  const RunResult run = Run({"--frames", "30", "--report", "-"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const json report = run.Report();
  EXPECT_EQ(report["scene"], "Boot");
  EXPECT_EQ(report["frames"], 30);
  EXPECT_NEAR(report["time"].get<double>(), 0.5, 1e-9);
  EXPECT_NEAR(report["gameTime"].get<double>(), 0.5, 1e-9);
  EXPECT_TRUE(report["prefs"].is_object());
  // Stops the test here when there are no events, since the next lines index the first one.
  ASSERT_FALSE(report["events"].empty());
  EXPECT_EQ(report["events"][0]["type"], "sceneLoaded");
  EXPECT_EQ(report["events"][0]["name"], "Boot");

  const json* drifter = FindObject(report, "Anchor/Drifter");
  ASSERT_NE(drifter, nullptr);
  EXPECT_EQ((*drifter)["tag"], "Enemy");
  EXPECT_EQ((*drifter)["layer"], "EnemyParts");
  const json& fields = (*drifter)["components"]["Drifter"];
  // 2.5 has an exact binary form, so a float field can be compared for equality after its trip
  // through JSON.
  EXPECT_EQ(fields["Speed"], 2.5);
  EXPECT_EQ(fields["Target"], "Anchor");  // references appear as hierarchy paths
  EXPECT_EQ(fields["Mode"], "Zigzag");    // enums by name
  // Pulses come at random intervals, so the test asks only that the routine ran at all within half
  // a second, not for an exact count.
  EXPECT_GT(fields["Pulses"].get<int>(), 0);
  // It drifted forward from its parent's origin at 2.5 m/s for half a second.
  EXPECT_NEAR((*drifter)["position"][2].get<double>(), 1.25, 0.05);
  // The drift must leave the height alone, hence a much tighter tolerance than for the distance
  // travelled.
  EXPECT_NEAR((*drifter)["position"][1].get<double>(), 1.0, 1e-6);
}

// Two runs with equal arguments must give equal reports, and a third that differs only in its seed
// must move the drifter elsewhere. The second half matters: a runner that ignored the seed would
// pass the first half.
TEST_F(HeadlessRunner, SameSeedAndScriptGiveTheSameReport) {
  const std::string script = WriteScript(R"([
    {"t": 0.2, "pointer": "down", "x": 100, "y": 200},
    {"t": 0.3, "pointer": "move", "x": 400, "y": 900},
    {"t": 0.5, "pointer": "up"},
    {"t": 0.6, "click": "Anchor/Button"}
  ])");
  const std::vector<std::string> args = {"--seconds", "2",    "--seed",   "7",
                                         "--script",  script, "--report", "-"};
  const RunResult first = Run(args);
  FreshData();
  const RunResult second = Run(args);
  ASSERT_EQ(first.Code, 0) << first.Err;
  ASSERT_EQ(second.Code, 0) << second.Err;
  // Compares the raw text and not the parsed JSON, so key order and number formatting have to
  // repeat as well.
  EXPECT_EQ(first.Out, second.Out);

  FreshData();
  std::vector<std::string> reseeded = args;
  // Index 3 is the value after "--seed" in args, counting "--seconds", "2", "--seed", "7". Run
  // adds the data directory to its own copy, so the position holds here, but it must be changed if
  // options are put in front of the seed.
  reseeded[3] = "8";
  const RunResult other = Run(reseeded);
  ASSERT_EQ(other.Code, 0) << other.Err;
  EXPECT_NE(FindObject(first.Report(), "Anchor/Drifter")->at("position"),
            FindObject(other.Report(), "Anchor/Drifter")->at("position"));
}

// The script lists the release before the press, so the expected count also depends on steps being
// put in time order first. The press at 0.45 s falls between the frames at 0.4 and 0.5 s and waits
// for the later one.
TEST_F(HeadlessRunner, ScriptStepsApplyInTheFirstFrameAtOrAfterTheirTime) {
  // Frames are 0.1 s apart: the press lands in the frame at 0.5 s, the release at 0.8 s, so
  // the pointer is held during the updates of the frames at 0.5, 0.6 and 0.7 s.
  const std::string script = WriteScript(R"([
    {"t": 0.8, "pointer": "up"},
    {"t": 0.45, "pointer": "down", "x": 10, "y": 10},
    {"t": 1.0, "click": "Button"},
    {"t": 1.0, "click": "Anchor/Button"}
  ])");
  // 1.5 s at 0.1 s a frame is 15 frames, so the run goes on past the clicks at 1.0 s and their
  // effect is in the final report.
  const RunResult run =
      Run({"--dt", "0.1", "--seconds", "1.5", "--script", script, "--report", "-"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const json report = run.Report();
  EXPECT_EQ(FindObject(report, "Anchor/Drifter")->at("components")["Drifter"]["HeldFrames"], 3);
  // By unique name and by path: the same button, clicked twice.
  EXPECT_EQ(FindObject(report, "Anchor/Button")->at("components")["Drifter"]["Clicks"], 2);
  // Neither the clicks on the button nor the scripted press and release may count as a click on
  // the drifter.
  EXPECT_EQ(FindObject(report, "Anchor/Drifter")->at("components")["Drifter"]["Clicks"], 0);
}

// A click that finds no object is an error event and not a reason to stop. The exit code still
// tells the caller, and the report is written in full.
TEST_F(HeadlessRunner, AClickOnAMissingObjectIsReportedTheRunGoesOnAndEndsWithItsOwnCode) {
  const std::string script = WriteScript(R"([{"t": 0.1, "click": "Nowhere/Button"}])");
  const RunResult run = Run({"--seconds", "0.5", "--script", script, "--report", "-"});
  ASSERT_EQ(run.Code, kScriptMissed) << run.Err;
  const json report = run.Report();
  bool reported = false;
  for (const json& e : report["events"]) {
    // The type is tested first so that "text" is read from error events only; other kinds, such as
    // sceneLoaded, need not carry that key.
    if (e["type"] == "error" &&
        e["text"].get<std::string>().find("Nowhere/Button") != std::string::npos) {
      reported = true;
    }
  }
  EXPECT_TRUE(reported);
  // Half a second is 30 frames, so the miss at 0.1 s did not cut the run short.
  EXPECT_EQ(report["frames"], 30);
}

TEST_F(HeadlessRunner, LogLinesAreReportedOnlyWithTheLogFlag) {
  // Collects the text of the log events in report order, so the front of the list is the first
  // line logged.
  auto logTexts = [](const json& report) {
    std::vector<std::string> texts;
    for (const json& e : report["events"]) {
      if (e["type"] == "log") texts.push_back(e["text"]);
    }
    return texts;
  };
  const RunResult quiet = Run({"--seconds", "1", "--report", "-"});
  FreshData();
  const RunResult logged = Run({"--seconds", "1", "--report", "-", "--log"});
  ASSERT_EQ(quiet.Code, 0);
  ASSERT_EQ(logged.Code, 0);
  EXPECT_TRUE(logTexts(quiet.Report()).empty());
  const auto texts = logTexts(logged.Report());
  // Guards the call to front below, which is undefined on an empty vector.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "pulse 1");
}

// Exactly one object in the report proves that nothing from the default Boot scene was loaded
// beside the named one.
TEST_F(HeadlessRunner, OpensTheNamedSceneOnItsOwn) {
  const RunResult run = Run({"--scene", "Second", "--frames", "3", "--report", "-"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const json report = run.Report();
  EXPECT_EQ(report["scene"], "Second");
  ASSERT_EQ(report["objects"].size(), 1u);
  EXPECT_EQ(report["objects"][0]["path"], "Lonely");
}

// Costs are measured times that change from run to run, so only relations that must hold are
// checked: no median is negative, and none exceeds the worst frame. One scene ran, so there is one
// entry, and it covers all 30 frames.
TEST_F(HeadlessRunner, WritesWhatEachScenesFramesCost) {
  const auto file = _scripts.Path() / "costs.json";
  const RunResult run = Run({"--frames", "30", "--frame-costs", file.string(), "--report", "-"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  std::ifstream in(file);
  const json costs = json::parse(in);
  ASSERT_EQ(costs.size(), 1u) << costs;
  EXPECT_EQ(costs[0]["scene"], "Boot");
  EXPECT_EQ(costs[0]["frames"], 30);
  for (const char* part : {"frameMs", "physicsMs", "logicMs"}) {
    EXPECT_GE(costs[0]["median"][part].get<double>(), 0.0) << part;
    EXPECT_LE(costs[0]["median"][part].get<double>(), costs[0]["worst"][part].get<double>())
        << part;
  }
  // Measured times inside the report would break the comparison of whole reports in
  // SameSeedAndScriptGiveTheSameReport, so they go to their own file only.
  EXPECT_EQ(run.Report().count("frameCosts"), 0u) << "the report stays the same for the same run";
}

// A file name in place of "-" sends the report to that file and leaves the output stream empty.
TEST_F(HeadlessRunner, WritesTheReportToAFile) {
  const auto file = _scripts.Path() / "report.json";
  const RunResult run = Run({"--frames", "2", "--report", file.string()});
  ASSERT_EQ(run.Code, 0) << run.Err;
  EXPECT_TRUE(run.Out.empty());
  std::ifstream in(file);
  EXPECT_EQ(json::parse(in)["frames"], 2);
}

// The lock lives until the end of the test, so it is still held while the run tries to use the
// same directory. The refusal gives code 1, apart from the 2 used for bad arguments and scripts.
TEST_F(HeadlessRunner, RefusesADataDirectoryAnotherInstanceUses) {
  InstanceLock first(DataPath());
  ASSERT_TRUE(first.Held());
  const RunResult run = Run({"--frames", "1"});
  EXPECT_EQ(run.Code, 1);
  EXPECT_NE(run.Err.find("already using"), std::string::npos) << run.Err;
}

// One row of the table of refused runs. Why also becomes the test's name, so two rows must not
// have the same text once other characters are turned into underscores. Expected is a part of the
// message, not the whole of it.
struct BadRun {
  const char* Why;
  std::vector<std::string> Args;
  const char* Script;  // written to a file and passed with --script when set
  const char* Expected;
};

// Adds the table row to the common fixture, so these tests share Run and WriteScript with the
// others.
class HeadlessRunnerRefuses : public HeadlessRunner,
                              public ::testing::WithParamInterface<BadRun> {};

TEST_P(HeadlessRunnerRefuses, WithExitCodeTwoAndOneLine) {
  const BadRun& bad = GetParam();
  // The parameter is const and belongs to the test framework, so the script option is added to a
  // copy.
  std::vector<std::string> args = bad.Args;
  if (bad.Script != nullptr) {
    args.push_back("--script");
    args.push_back(WriteScript(bad.Script));
  }
  const RunResult run = Run(args);
  EXPECT_EQ(run.Code, 2) << bad.Why;
  EXPECT_NE(run.Err.find(bad.Expected), std::string::npos) << bad.Why << ": " << run.Err;
  // Exactly one line break means one complete line: no usage text after it and no second error.
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  // Nothing may reach the output stream on a refusal, so a reader of the report never gets half of
  // one.
  EXPECT_TRUE(run.Out.empty());
}

// Some rows sit right at a limit. 10000001 frames is one more than allowed. 100000 s would be
// 6000000 frames at the default step and pass, but at 0.001 s it is 100000000 and must be refused,
// so the check has to use the length and the step together. A script time of 1e999 does not fit a
// double, while 1e12 does and fails on the range instead.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadlessRunnerRefuses,
    ::testing::Values(
        BadRun{"unknown option", {"--fast"}, nullptr, "unknown option '--fast'"},
        BadRun{"option without value", {"--seed"}, nullptr, "--seed needs a value"},
        BadRun{
            "negative seconds", {"--seconds", "-1"}, nullptr, "--seconds needs a positive number"},
        BadRun{"seconds and frames", {"--seconds", "1", "--frames", "2"}, nullptr, "not both"},
        BadRun{"bad screen", {"--screen", "1080by1920"}, nullptr, "--screen needs WIDTHxHEIGHT"},
        BadRun{"bad ads", {"--ads", "maybe"}, nullptr, "--ads needs success, fail or none"},
        BadRun{"levels without autoplay", {"--levels", "3"}, nullptr, "--levels needs --autoplay"},
        BadRun{"no levels",
               {"--autoplay", "--levels", "0"},
               nullptr,
               "--levels needs a number of levels"},
        BadRun{"autoplay without the game",
               {"--autoplay"},
               nullptr,
               "no component type 'AutoplayBot'"},
        BadRun{"missing scene", {"--scene", "Nowhere"}, nullptr, "no scene \"Nowhere\""},
        BadRun{"unsafe scene name", {"--scene", "../Boot"}, nullptr, "not a valid scene name"},
        BadRun{"broken scene",
               {"--scene", "Broken"},
               nullptr,
               "scenes/Broken.json: objects[0] ('x').components[0] (Drifter).Speed: expected a "
               "number"},
        BadRun{
            "missing script", {"--script", "/nonexistent/script.json"}, nullptr, "cannot be read"},
        BadRun{"script not JSON", {}, "[{\"t\": 1,", "not valid JSON"},
        BadRun{"script not an array", {}, "{\"t\": 1}", "a script is a JSON array"},
        BadRun{"step without time", {}, "[{\"pointer\": \"up\"}]", "step 0: needs \"t\""},
        BadRun{"unknown pointer",
               {},
               "[{\"t\": 0, \"pointer\": \"hover\", \"x\": 1, \"y\": 1}]",
               "\"pointer\" must be"},
        BadRun{"two actions",
               {},
               "[{\"t\": 0, \"pointer\": \"up\", \"click\": \"A\"}]",
               "exactly one of"},
        BadRun{"bad tap", {}, "[{\"t\": 0, \"tap\": [1]}]", "\"tap\" must be [x, y]"},
        BadRun{"frames for ever",
               {"--frames", "9223372036854775807"},
               nullptr,
               "--frames needs a whole number of frames from 0 to 10000000"},
        BadRun{"frames past the limit",
               {"--frames", "10000001"},
               nullptr,
               "--frames needs a whole number"},
        BadRun{"seconds past the limit",
               {"--seconds", "1e18"},
               nullptr,
               "more than the 10000000 frames a run may have"},
        BadRun{"seconds past the limit at a short frame",
               {"--seconds", "100000", "--dt", "0.001"},
               nullptr,
               "more than the 10000000 frames"},
        BadRun{"empty script name", {"--script", ""}, nullptr, "--script needs a file"},
        BadRun{"script time beyond a double",
               {},
               "[{\"t\": 1e999, \"pointer\": \"up\"}]",
               "holds a number too large to be a time or a place"},
        BadRun{"script time past the limit",
               {},
               "[{\"t\": 1e12, \"pointer\": \"up\"}]",
               "from 0 to 1e9"},
        BadRun{"pointer off every screen",
               {},
               "[{\"t\": 0, \"pointer\": \"down\", \"x\": 3e38, \"y\": 5}]",
               "\"x\" and \"y\" must be numbers of pixels from -100000 to 100000"},
        BadRun{"tap off every screen",
               {},
               "[{\"t\": 0, \"tap\": [5, -3e38]}]",
               "in pixels from -100000 to 100000"}),
    [](const auto& testCase) {
      // Test names may hold only letters, digits and underscores, so "option without value"
      // becomes option_without_value.
      std::string name = testCase.param.Why;
      // The cast is needed because isalnum is undefined for negative values, which a plain char
      // can hold.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace klonkeroo::test

namespace klonkeroo::test {
namespace {

// The point (540, 960) is the middle of the default 1080 by 1920 screen. The press at (545, 950)
// is a few pixels away and counts as one tap, and its release adds none, which gives two in all.
TEST_F(HeadlessRunner, ATapReachesTheColliderUnderItAlongTheCameraRay) {
  const std::string script = WriteScript(R"([
    {"t": 0.1, "tap": [540, 960]},
    {"t": 0.2, "tap": [10, 10]},
    {"t": 0.3, "pointer": "down", "x": 545, "y": 950},
    {"t": 0.4, "pointer": "up"}
  ])");
  // The run ends after the release at 0.4 s, so all four steps have been applied by then.
  const RunResult run =
      Run({"--scene", "Taps", "--seconds", "0.5", "--script", script, "--report", "-"});
  ASSERT_EQ(run.Code, 0) << run.Err;
  const json report = run.Report();
  // The centre tap and the press near the centre hit the box; the corner tap misses it.
  EXPECT_EQ(FindObject(report, "Box")->at("components")["Drifter"]["Taps"], 2);
}

}  // namespace
}  // namespace klonkeroo::test
