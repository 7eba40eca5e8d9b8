#pragma once
// The project settings of a test's own assets folder when the test needs no tags or layers.

namespace klonkeroo::test {

inline constexpr const char* kBareProject = R"({"tags": [], "layers": {}})";

}  // namespace klonkeroo::test
