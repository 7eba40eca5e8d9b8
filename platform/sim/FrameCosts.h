#pragma once
// What the frames of a headless run cost in wall-clock time, per scene visited: the median
// and the worst frame, of the whole frame and of its physics and logic parts. A scene loaded
// again adds to the same figures. Written apart from the report, which stays the same for the
// same run.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace klonkeroo {

class FrameCostLog {
 public:
  void Add(const std::string& scene, const FrameCost& cost);
  // [{"scene", "frames", "median": {"frameMs", "physicsMs", "logicMs"}, "worst": {...}}], in
  // the order the scenes were first seen.
  std::string Json() const;

 private:
  struct Samples {
    std::vector<double> Physics, Logic, Frame;
  };
  std::vector<std::string> _order;
  std::map<std::string, Samples> _scenes;
};

}  // namespace klonkeroo
