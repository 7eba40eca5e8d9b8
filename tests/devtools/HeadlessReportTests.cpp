// The developer tools only look: a headless run of a real level with them reading everything
// they can show, every frame, reports exactly what the same run without them reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/GameTypes.h"
#include "platform/sim/HeadlessRunner.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

std::string Report(const std::vector<std::string>& extra, std::string* err) {
  TempDirectory data;
  std::vector<std::string> args{"--data-dir", data.Path().string(), "--scene",
                                "Playground", "--seconds",          "5",
                                "--autoplay", "--report",           "-"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, errors;
  const int code =
      RunSimCommand(args, {out, errors, std::filesystem::path(KLONKEROO_SOURCE_DIR) / "assets"});
  *err = errors.str();
  return code == 0 ? out.str() : "exit " + std::to_string(code);
}

TEST(DevToolsHeadless, LookingAtEverythingEveryFrameChangesNoReport) {
  RegisterGameTypes();
  std::string plainErr, devErr;
  const std::string plain = Report({}, &plainErr);
  const std::string dev = Report({"--dev"}, &devErr);
  ASSERT_GT(plain.size(), 1000u) << plainErr;
  // Reports are large: a difference is shown where it starts, not as a diff of the whole.
  const auto [a, b] = std::mismatch(plain.begin(), plain.end(), dev.begin(), dev.end());
  const std::size_t at = static_cast<std::size_t>(a - plain.begin());
  EXPECT_TRUE(plain == dev) << "the reports part at byte " << at
                            << ":\n  without: " << plain.substr(at > 200 ? at - 200 : 0, 400)
                            << "\n  with:    " << dev.substr(at > 200 ? at - 200 : 0, 400);
  (void)b;
}

}  // namespace
}  // namespace klonkeroo::test
