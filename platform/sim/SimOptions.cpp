/*
 * Reads a command line into SimOptions, or into one line saying what is wrong. Two tables map each
 * option word to a flag or to a function that checks and stores its value, and parsing stops at
 * the first complaint. What depends on several options waits until all words are read: first the
 * limits, then the length of the run where none was given, then the screenshots, which are
 * measured against that length.
 */
#include "platform/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace klonkeroo {
namespace {

// The whole text must be the number: "12x" fails because reading stops before the end, and a
// leading space or plus sign is refused too. `out` may have changed even when this returns false,
// as "12x" leaves 12 in it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// std::from_chars accepts "inf" and "nan" for a double, hence the test for a finite value.
bool ParsePositive(const std::string& text, double& out) {
  return ParseNumber(text, out) && std::isfinite(out) && out > 0.0;
}

}  // namespace

// An explicit frame count wins, even 0. Otherwise a part of a frame counts as a whole one: 1 s at
// 0.3 s is 3.33, so 4 frames.
std::int64_t SimOptions::FrameCount() const {
  if (Frames) return *Frames;
  // The slack keeps 10 s at 1/60 s from becoming 601 frames through rounding.
  const double frames = std::ceil(Seconds / FrameTime - 1e-9);
  // Beyond what an int64 holds the conversion would be undefined; no run is that long anyway.
  return frames >= 9.0e18 ? std::numeric_limits<std::int64_t>::max()
                          : static_cast<std::int64_t>(frames);
}

namespace {

// What parsing has seen so far, for the options that depend on one another.
struct Parsing {
  SimOptions& Options;
  // Options.Seconds has a default, so its value cannot tell whether the line gave one.
  bool SawSeconds = false;
};

// An option's word with no value.
struct FlagRule {
  std::string_view Name;
  bool SimOptions::*Field;
};

constexpr FlagRule kFlags[] = {
    {"--log", &SimOptions::Log},
    {"--render", &SimOptions::Render},
    {"--autoplay", &SimOptions::Autoplay},
    {"--dev", &SimOptions::Dev},
};

// An option followed by a value: `Apply` takes the value and says what is wrong with it (empty
// when nothing is).
struct ValueRule {
  std::string_view Name;
  std::string (*Apply)(const std::string& v, Parsing& p);
};

std::string NonEmpty(const std::string& v, std::string& field, const char* complaint) {
  field = v;
  return v.empty() ? complaint : std::string();
}

// The new request keeps its negative time until an --at fills it in, which is how At and
// CheckScreenshots tell that it is still untimed.
std::string Screenshot(const std::string& v, Parsing& p) {
  p.Options.Screenshots.push_back({v});
  return v.empty() ? "--screenshot needs a file" : "";
}

std::string At(const std::string& v, Parsing& p) {
  double at = 0.0;
  // The time goes to the latest screenshot only. One that already has a time is refused, so "--at
  // 1 --at 2" after a single --screenshot fails at the second.
  if (p.Options.Screenshots.empty() || p.Options.Screenshots.back().At >= 0.0) {
    return "--at follows the --screenshot it times";
  }
  if (!ParseNumber(v, at) || !std::isfinite(at) || at < 0.0) {
    return "--at needs a time in seconds (0 or more), not '" + v + "'";
  }
  p.Options.Screenshots.back().At = at;
  return {};
}

std::string Seconds(const std::string& v, Parsing& p) {
  // Seconds looks for Options.Frames and Frames looks for this mark, so the pair is refused in
  // either order.
  p.SawSeconds = true;
  if (p.Options.Frames) return "give --seconds or --frames, not both";
  if (!ParsePositive(v, p.Options.Seconds))
    return "--seconds needs a positive number, not '" + v + "'";
  return {};
}

std::string Frames(const std::string& v, Parsing& p) {
  // Parsed into a local, so that Options.Frames is set only by a valid count.
  std::int64_t frames = 0;
  if (p.SawSeconds) return "give --seconds or --frames, not both";
  if (!ParseNumber(v, frames) || frames < 0 || frames > SimOptions::kMaxFrames) {
    return "--frames needs a whole number of frames from 0 to " +
           std::to_string(SimOptions::kMaxFrames) + ", not '" + v + "'";
  }
  p.Options.Frames = frames;
  return {};
}

std::string FrameTime(const std::string& v, Parsing& p) {
  if (!ParsePositive(v, p.Options.FrameTime) || p.Options.FrameTime > 1.0) {
    return "--dt needs a frame time in seconds (0 < dt <= 1), not '" + v + "'";
  }
  return {};
}

std::string Screen(const std::string& v, Parsing& p) {
  SimOptions& o = p.Options;
  const auto x = v.find('x');
  // Splits at the first 'x'. "10x20x30" fails because "20x30" is not wholly a number, and "1080x"
  // because the empty rest is refused.
  if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.ScreenWidth) ||
      !ParseNumber(v.substr(x + 1), o.ScreenHeight) || o.ScreenWidth <= 0 || o.ScreenHeight <= 0 ||
      o.ScreenWidth > 16384 || o.ScreenHeight > 16384) {
    return "--screen needs WIDTHxHEIGHT in pixels, e.g. 1080x1920, not '" + v + "'";
  }
  return {};
}

std::string Seed(const std::string& v, Parsing& p) {
  // The field's unsigned 32-bit type sets the range: std::from_chars refuses a minus sign and
  // reports 4294967296 as out of range.
  if (!ParseNumber(v, p.Options.Seed))
    return "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
  return {};
}

std::string Levels(const std::string& v, Parsing& p) {
  if (!ParseNumber(v, p.Options.Levels) || p.Options.Levels < 1 || p.Options.Levels > 100000) {
    return "--levels needs a number of levels from 1 to 100000, not '" + v + "'";
  }
  return {};
}

std::string Ads(const std::string& v, Parsing& p) {
  if (v == "success")
    p.Options.Ads = AdsOutcome::Success;
  else if (v == "fail")
    p.Options.Ads = AdsOutcome::Fail;
  else if (v == "none")
    p.Options.Ads = AdsOutcome::None;
  else
    return "--ads needs success, fail or none, not '" + v + "'";
  return {};
}

constexpr ValueRule kValues[] = {
    {"--screenshot", Screenshot},
    {"--at", At},
    {"--data-dir",
     [](const std::string& v, Parsing& p) {
       return NonEmpty(v, p.Options.DataDirectory, "--data-dir needs a directory");
     }},
    {"--scene",
     [](const std::string& v, Parsing& p) {
       return NonEmpty(v, p.Options.Scene, "--scene needs a scene name");
     }},
    {"--seconds", Seconds},
    {"--frames", Frames},
    {"--dt", FrameTime},
    {"--screen", Screen},
    {"--script",
     [](const std::string& v, Parsing& p) {
       return NonEmpty(v, p.Options.ScriptFile, "--script needs a file");
     }},
    {"--report",
     [](const std::string& v, Parsing& p) {
       return NonEmpty(v, p.Options.ReportFile, "--report needs a file or -");
     }},
    {"--seed", Seed},
    {"--levels", Levels},
    {"--frame-costs",
     [](const std::string& v, Parsing& p) {
       return NonEmpty(v, p.Options.FrameCostsFile, "--frame-costs needs a file");
     }},
    {"--ads", Ads},
};

// One word of the line (and its value, if it takes one) at `i`, which moves past them.
std::string ParseOne(const std::vector<std::string>& args, std::size_t& i, Parsing& p) {
  const std::string& arg = args[i];
  for (const FlagRule& flag : kFlags) {
    if (arg == flag.Name) {
      p.Options.*flag.Field = true;
      return {};
    }
  }
  for (const ValueRule& rule : kValues) {
    if (arg != rule.Name) continue;
    if (i + 1 >= args.size()) return arg + " needs a value";
    // Steps onto the value; the loop in ParseSimOptions then steps past it. The word is taken as
    // it stands, so "--scene --log" asks for a scene named "--log".
    return rule.Apply(args[++i], p);
  }
  return "unknown option '" + arg + "'";
}

// How long the run is when the line does not say: a span per level to play, or up to the last
// screenshot.
void DeriveLength(SimOptions& o, bool sawSeconds) {
  // With --levels 3 the run may last 3 * 300 = 900 s.
  if (o.Levels > 0 && !sawSeconds && !o.Frames)
    o.Seconds = SimOptions::kAutoplaySecondsPerLevel * o.Levels;
  // Screenshots alone say how long a run must be: it ends with the last one.
  if (!o.Screenshots.empty() && !sawSeconds && !o.Frames && o.Levels == 0) {
    // Shots at 2.5 s and 4 s give a run of 4 s. An untimed one, at -1, does not count here and is
    // refused by CheckScreenshots.
    double last = 0.0;
    for (const ScreenshotRequest& shot : o.Screenshots) last = std::max(last, shot.At);
    o.Seconds = last;
  }
}

// What the options must be together, once the line is read.
std::string CheckTogether(const SimOptions& o, bool sawSeconds) {
  if (o.Levels > 0 && !o.Autoplay) return "--levels needs --autoplay";
  // Tested only now because --dt may follow --seconds: 1000 s at 0.00001 s is 100 million frames,
  // over the limit. --frames was held to it when read.
  if (sawSeconds && o.FrameCount() > SimOptions::kMaxFrames) {
    return "--seconds " + std::to_string(o.Seconds) + " at a frame time of " +
           std::to_string(o.FrameTime) + " s is more than the " +
           std::to_string(SimOptions::kMaxFrames) + " frames a run may have";
  }
  return {};
}

std::string CheckScreenshots(const SimOptions& o) {
  // The end is that of the last whole frame, not Seconds: 1 s at 0.3 s runs 4 frames and ends at
  // 1.2 s, so a shot at 1.1 s is accepted.
  const double end = static_cast<double>(o.FrameCount()) * o.FrameTime;
  for (const ScreenshotRequest& shot : o.Screenshots) {
    if (!o.Render) return "--screenshot needs --render";
    if (shot.At < 0.0) return "--screenshot " + shot.File + " needs --at TIME";
    if (shot.At > end + 1e-9) {
      return "--at " + std::to_string(shot.At) + " is after the run ends (" + std::to_string(end) +
             " s)";
    }
  }
  return {};
}

}  // namespace

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
  SimOptionsResult result;
  Parsing parsing{result.Options};
  for (std::size_t i = 0; i < args.size() && result.Error.empty(); ++i)
    result.Error = ParseOne(args, i, parsing);
  if (!result.Error.empty()) return result;
  result.Error = CheckTogether(result.Options, parsing.SawSeconds);
  if (!result.Error.empty()) return result;
  // Must come before CheckScreenshots, or a lone shot at 20 s would be held against the default 10
  // s and refused.
  DeriveLength(result.Options, parsing.SawSeconds);
  result.Error = CheckScreenshots(result.Options);
  return result;
}

}  // namespace klonkeroo
