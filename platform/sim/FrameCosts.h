#pragma once
// What the frames of a headless run cost in wall-clock time, per scene visited: the median
// and the worst frame of play (physics and logic), and of each part, and the longest load of
// the scene. A frame counts for the scene it began in; a scene loaded again adds to the same
// figures. Written apart from the report, which stays the same for the same run.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace klonkeroo {

class FrameCostLog {
 public:
  // `scene` is where the frame began, `loaded` what is open after it.
  void Add(const std::string& scene, const FrameCost& cost, const std::string& loaded);
  // [{"scene", "frames", "median": {"frameMs", "physicsMs", "logicMs"}, "worst": {...},
  // "loadMs"}], in the order the scenes were first seen; "loadMs" is the longest load of that
  // scene (counted at the end of the frame before its first).
  std::string Json() const;

 private:
  struct Samples {
    std::vector<double> Physics, Logic, Frame;
    double Load = 0.0;
  };
  Samples& Of(const std::string& scene);
  std::vector<std::string> _order;
  std::map<std::string, Samples> _scenes;
};

}  // namespace klonkeroo
