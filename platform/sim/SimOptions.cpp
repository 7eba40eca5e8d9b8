#include "platform/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace klonkeroo {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParsePositive(const std::string& text, double& out) {
  return ParseNumber(text, out) && std::isfinite(out) && out > 0.0;
}

}  // namespace

std::int64_t SimOptions::FrameCount() const {
  if (Frames) return *Frames;
  // The slack keeps 10 s at 1/60 s from becoming 601 frames through rounding.
  return static_cast<std::int64_t>(std::ceil(Seconds / FrameTime - 1e-9));
}

SimOptionsResult ParseSimOptions(const std::vector<std::string>& args) {
  SimOptionsResult result;
  SimOptions& o = result.Options;
  bool sawSeconds = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) {
        result.Error = arg + " needs a value";
        return false;
      }
      *out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--log") {
      o.Log = true;
    } else if (arg == "--render") {
      o.Render = true;
    } else if (arg == "--screenshot") {
      ScreenshotRequest shot;
      if (!value(&shot.File)) return result;
      if (shot.File.empty()) result.Error = "--screenshot needs a file";
      o.Screenshots.push_back(std::move(shot));
    } else if (arg == "--at") {
      if (!value(&v)) return result;
      double at = 0.0;
      if (o.Screenshots.empty() || o.Screenshots.back().At >= 0.0) {
        result.Error = "--at follows the --screenshot it times";
      } else if (!ParseNumber(v, at) || !std::isfinite(at) || at < 0.0) {
        result.Error = "--at needs a time in seconds (0 or more), not '" + v + "'";
      } else {
        o.Screenshots.back().At = at;
      }
    } else if (arg == "--data-dir") {
      if (!value(&o.DataDirectory)) return result;
      if (o.DataDirectory.empty()) result.Error = "--data-dir needs a directory";
    } else if (arg == "--scene") {
      if (!value(&o.Scene)) return result;
      if (o.Scene.empty()) result.Error = "--scene needs a scene name";
    } else if (arg == "--seconds") {
      if (!value(&v)) return result;
      if (o.Frames) result.Error = "give --seconds or --frames, not both";
      else if (!ParsePositive(v, o.Seconds)) result.Error = "--seconds needs a positive number, not '" + v + "'";
      sawSeconds = true;
    } else if (arg == "--frames") {
      if (!value(&v)) return result;
      std::int64_t frames = 0;
      if (sawSeconds) result.Error = "give --seconds or --frames, not both";
      else if (!ParseNumber(v, frames) || frames < 0) result.Error = "--frames needs a whole number of frames, not '" + v + "'";
      else o.Frames = frames;
    } else if (arg == "--dt") {
      if (!value(&v)) return result;
      if (!ParsePositive(v, o.FrameTime) || o.FrameTime > 1.0) {
        result.Error = "--dt needs a frame time in seconds (0 < dt <= 1), not '" + v + "'";
      }
    } else if (arg == "--screen") {
      if (!value(&v)) return result;
      const auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.ScreenWidth) ||
          !ParseNumber(v.substr(x + 1), o.ScreenHeight) || o.ScreenWidth <= 0 || o.ScreenHeight <= 0 ||
          o.ScreenWidth > 16384 || o.ScreenHeight > 16384) {
        result.Error = "--screen needs WIDTHxHEIGHT in pixels, e.g. 1080x1920, not '" + v + "'";
      }
    } else if (arg == "--script") {
      if (!value(&o.ScriptFile)) return result;
    } else if (arg == "--report") {
      if (!value(&o.ReportFile)) return result;
      if (o.ReportFile.empty()) result.Error = "--report needs a file or -";
    } else if (arg == "--seed") {
      if (!value(&v)) return result;
      if (!ParseNumber(v, o.Seed)) result.Error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
    } else if (arg == "--autoplay") {
      o.Autoplay = true;
    } else if (arg == "--dev") {
      o.Dev = true;
    } else if (arg == "--levels") {
      if (!value(&v)) return result;
      if (!ParseNumber(v, o.Levels) || o.Levels < 1 || o.Levels > 100000) {
        result.Error = "--levels needs a number of levels from 1 to 100000, not '" + v + "'";
      }
    } else if (arg == "--frame-costs") {
      if (!value(&o.FrameCostsFile)) return result;
      if (o.FrameCostsFile.empty()) result.Error = "--frame-costs needs a file";
    } else if (arg == "--ads") {
      if (!value(&v)) return result;
      if (v == "success") o.Ads = AdsOutcome::Success;
      else if (v == "fail") o.Ads = AdsOutcome::Fail;
      else if (v == "none") o.Ads = AdsOutcome::None;
      else result.Error = "--ads needs success, fail or none, not '" + v + "'";
    } else {
      result.Error = "unknown option '" + arg + "'";
    }
    if (!result.Error.empty()) return result;
  }
  if (o.Levels > 0 && !o.Autoplay) {
    result.Error = "--levels needs --autoplay";
    return result;
  }
  if (o.Levels > 0 && !sawSeconds && !o.Frames) o.Seconds = SimOptions::kAutoplaySecondsPerLevel * o.Levels;
  // Screenshots alone say how long a run must be: it ends with the last one.
  if (!o.Screenshots.empty() && !sawSeconds && !o.Frames && o.Levels == 0) {
    double last = 0.0;
    for (const ScreenshotRequest& shot : o.Screenshots) last = std::max(last, shot.At);
    o.Seconds = last;
  }
  const double end = static_cast<double>(o.FrameCount()) * o.FrameTime;
  for (const ScreenshotRequest& shot : o.Screenshots) {
    if (!o.Render) {
      result.Error = "--screenshot needs --render";
    } else if (shot.At < 0.0) {
      result.Error = "--screenshot " + shot.File + " needs --at TIME";
    } else if (shot.At > end + 1e-9) {
      result.Error = "--at " + std::to_string(shot.At) + " is after the run ends (" + std::to_string(end) + " s)";
    }
    if (!result.Error.empty()) return result;
  }
  return result;
}

}  // namespace klonkeroo
