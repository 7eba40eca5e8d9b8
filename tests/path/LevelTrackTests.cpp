// The levels script lays each level out along its own copy of the track curve: the game rides
// PathSpline. The two must trace the same curve, or enemies and scenery drift off the ride.

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/path/PathFixture.h"

namespace klonkeroo::test {
namespace {

using json = nlohmann::json;

// What the levels script says of every level's track (`make_levels.py --samples`).
json ScriptTracks() {
  const std::string command =
      "python3 '" + std::string(KLONKEROO_SOURCE_DIR) + "/scripts/levels/make_levels.py' --samples";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pclose(pipe) != 0) return json();
  }
  return json::parse(out, nullptr, false);
}

TEST_F(PathTest, EveryLevelTrackOfTheScriptIsTheCurveTheRideFollows) {
  const json tracks = ScriptTracks();
  ASSERT_TRUE(tracks.is_array() && !tracks.empty())
      << "make_levels.py --samples gave nothing to read";
  for (const json& track : tracks) {
    std::vector<Vector3> points;
    for (const json& p : track["points"])
      points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    const PathSpline& spline = MakeSpline(points);
    const std::string name = track["name"];
    EXPECT_NEAR(spline.Length(), track["length"].get<float>(), 0.005f * spline.Length()) << name;
    for (const json& sample : track["samples"]) {
      const Vector3 expected{sample[1].get<float>(), sample[2].get<float>(),
                             sample[3].get<float>()};
      const Vector3 ridden = spline.PointAtDistance(sample[0].get<float>());
      EXPECT_LT((ridden - expected).Magnitude(), 0.05f)
          << name << " at " << sample[0].get<float>() << " m: the script has (" << expected.x
          << ", " << expected.y << ", " << expected.z << "), the ride (" << ridden.x << ", "
          << ridden.y << ", " << ridden.z << ")";
    }
  }
}

}  // namespace
}  // namespace klonkeroo::test
