/*
 * Collects per-scene timing samples frame by frame and boils them down to JSON at the end. Samples
 * are kept in seconds and turned into milliseconds only on output.
 */
#include "platform/sim/FrameCosts.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace klonkeroo {
namespace {

// Takes a copy because nth_element reorders it. An even count gives the upper of the two middle
// values: 1, 2, 3, 4 yields 3.
double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

double Milliseconds(double seconds) {
  // Rounds to whole microseconds: 0.0123456 s becomes 12346, then 12.346 ms.
  return std::round(seconds * 1e6) / 1e3;
}

}  // namespace

FrameCostLog::Samples& FrameCostLog::Of(const std::string& scene) {
  auto [entry, added] = _scenes.try_emplace(scene);
  // The map sorts by name, so the order of first sight is kept separately.
  if (added) _order.push_back(scene);
  return entry->second;
}

void FrameCostLog::Add(const std::string& scene, const FrameCost& cost, const std::string& loaded) {
  Samples& played = Of(scene);
  played.Physics.push_back(cost.Physics);
  played.Logic.push_back(cost.Logic);
  // Loading is left out, so a scene change does not pass for a slow frame of play.
  played.Frame.push_back(cost.Physics + cost.Logic);
  if (cost.Loading > 0.0 && loaded != scene) {
    // This may list a scene that has no frames yet; its median and worst then come out as 0.
    Samples& next = Of(loaded);
    next.Load = std::max(next.Load, cost.Loading);
  }
}

std::string FrameCostLog::Json() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const std::string& scene : _order) {
    const Samples& s = _scenes.at(scene);
    const auto figures = [&](double (*pick)(const std::vector<double>&)) {
      return nlohmann::ordered_json{{"frameMs", Milliseconds(pick(s.Frame))},
                                    {"physicsMs", Milliseconds(pick(s.Physics))},
                                    {"logicMs", Milliseconds(pick(s.Logic))}};
    };
    // Each figure is picked on its own, so the median frame need not equal median physics plus
    // median logic.
    out.push_back({{"scene", scene},
                   {"frames", s.Frame.size()},
                   {"median", figures([](const std::vector<double>& v) { return Median(v); })},
                   {"worst", figures(&Worst)},
                   {"loadMs", Milliseconds(s.Load)}});
  }
  return out.dump(2) + "\n";
}

}  // namespace klonkeroo
