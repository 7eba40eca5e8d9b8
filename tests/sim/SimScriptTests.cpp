/*
 * Checks how script text becomes a list of steps sorted by time, and how bad text is refused.
 * ParseSimScript gets the text and a file name, which it uses to label its errors.
 */
#include <gtest/gtest.h>

#include "platform/sim/SimScript.h"

namespace klonkeroo {
namespace {

// The two steps at 1 s are written with others between them, so only a stable sort leaves the
// click before the tap. A release carries no position of its own.
TEST(SimScript, ReadsEveryKindOfStepAndOrdersThemByTimeKeepingTies) {
  const SimScriptResult r = ParseSimScript(R"([
    {"t": 1, "click": "Canvas/Start"},
    {"t": 0.5, "pointer": "down", "x": 540, "y": 700},
    {"t": 1, "tap": [10, 20]},
    {"t": 0.6, "pointer": "move", "x": 600, "y": 800},
    {"t": 0.7, "pointer": "up"}
  ])",
                                           "s.json");
  ASSERT_TRUE(r.Error.empty()) << r.Error;
  const auto& s = r.Script.Steps;
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].Type, ScriptStep::Kind::PointerDown);
  EXPECT_EQ(s[0].Position, (Vector2{540, 700}));
  EXPECT_EQ(s[1].Type, ScriptStep::Kind::PointerMove);
  EXPECT_EQ(s[2].Type, ScriptStep::Kind::PointerUp);
  EXPECT_FALSE(s[2].HasPosition);
  EXPECT_EQ(s[3].Type, ScriptStep::Kind::Click);  // same time as the tap: file order kept
  EXPECT_EQ(s[3].Target, "Canvas/Start");
  EXPECT_EQ(s[4].Type, ScriptStep::Kind::Tap);
  EXPECT_EQ(s[4].Position, (Vector2{10, 20}));
}

// Steps are counted from 0, so the second entry is step 1. The whole message is compared, so a new
// wording must be changed here too.
TEST(SimScript, NamesTheFileAndTheStepOfAProblem) {
  const SimScriptResult r =
      ParseSimScript(R"([{"t": 0, "pointer": "up"}, {"t": -1, "pointer": "up"}])", "moves.json");
  EXPECT_EQ(r.Error, "moves.json: step 1: needs \"t\": a time in seconds, from 0 to 1e9");
}

// Covers a misspelt or foreign key, coordinates on a click, and an x without its y.
TEST(SimScript, RefusesUnknownKeysAndStrayCoordinates) {
  EXPECT_NE(
      ParseSimScript(R"([{"t": 0, "pointer": "up", "speed": 3}])", "a").Error.find("unknown key"),
      std::string::npos);
  EXPECT_NE(ParseSimScript(R"([{"t": 0, "click": "A", "x": 3, "y": 4}])", "a")
                .Error.find("belong to pointer"),
            std::string::npos);
  EXPECT_NE(ParseSimScript(R"([{"t": 0, "pointer": "down", "x": 3}])", "a").Error.find("both"),
            std::string::npos);
}

}  // namespace
}  // namespace klonkeroo
