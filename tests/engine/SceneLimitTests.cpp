// Scene files made to hurt the loader (nested thousands deep, prefabs inside prefabs without
// end, tens of thousands of instances, a huge file, bytes that are not UTF-8) are refused with
// a message naming the file, before the work they would cost, and the engine carries on.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "tests/engine/TestComponents.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

using testing::HasSubstr;

// Creates missing folders, so cases can write prefabs into an empty directory. Binary mode keeps
// the bytes as given, which matters where a test expects an exact length or column.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A scene whose one object has `depth` levels of children.
std::string DeepChildren(int depth) {
  std::string text = "{\"objects\": [";
  for (int i = 0; i < depth; ++i) text += "{\"children\": [";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// Prefabs Chain0 … Chain<depth - 1>, each holding the next; the scene holds Chain0.
std::string PrefabChain(const std::filesystem::path& assets, int depth) {
  for (int i = 0; i < depth; ++i) {
    const std::string inner = i + 1 < depth
                                  ? ", \"children\": [{\"id\": \"In\", \"prefab\": \"Chain" +
                                        std::to_string(i + 1) + "\"}]"
                                  : "";
    Write(assets / "prefabs" / ("Chain" + std::to_string(i) + ".json"),
          "{\"objects\": [{\"id\": \"Link\"" + inner + "}]}");
  }
  return R"({"objects": [{"id": "Top", "prefab": "Chain0"}]})";
}

// `count` instances of a prefab of `size` objects.
std::string ManyInstances(const std::filesystem::path& assets, int count, int size) {
  std::string prefab = "{\"objects\": [{\"id\": \"Root\"}";
  for (int i = 1; i < size; ++i)
    prefab += ", {\"id\": \"P" + std::to_string(i) + "\", \"parent\": \"Root\"}";
  Write(assets / "prefabs" / "Pebble.json", prefab + "]}");
  std::string text = "{\"objects\": [";
  for (int i = 0; i < count; ++i) {
    // The std::string in the middle is needed because two string literals cannot be joined with +.
    text += (i ? ", " : "") + std::string("{\"id\": \"I") + std::to_string(i) +
            "\", \"prefab\": \"Pebble\"}";
  }
  return text + "]}";
}

struct LimitCase {
  const char* Name;
  // A function rather than a text, so that huge scenes are built only when their test runs, and so
  // that a case can write the prefabs its scene needs.
  std::function<std::string(const std::filesystem::path& assets)> Scene;
  const char* Error;  // empty: the file is within every limit and loads
};

class SceneLimits : public testing::TestWithParam<LimitCase> {
 protected:
  // Sets up the smallest project that can load: the settings and one harmless scene. Tests create
  // their engine after this, once the files are there.
  SceneLimits() {
    RegisterTestTypes();
    Write(assets.Path() / "project.json", R"({"tags": ["Player"], "layers": {}})");
    Write(assets.Path() / "scenes" / "Calm.json", R"({"objects": [{"id": "Calm"}]})");
  }
  TempDirectory assets;
};

TEST_P(SceneLimits, AFileBeyondALimitIsRefusedNamingItAndTheEngineCarriesOn) {
  Write(assets.Path() / "scenes" / "Made.json", GetParam().Scene(assets.Path()));
  Engine engine(assets.Path());
  ASSERT_TRUE(engine.Scenes().Loader().LoadProjectSettings().Ok);
  // Calm is opened first, as the level that has to survive the refusal.
  ASSERT_TRUE(engine.Scenes().LoadNow("Calm").Ok);

  const SceneLoadResult made = engine.Scenes().LoadNow("Made");
  const std::string expected = GetParam().Error;
  // Cases just inside a limit must load. They guard against a limit that is stricter than its
  // message says.
  if (expected.empty()) {
    EXPECT_TRUE(made.Ok) << made.Error;
    return;
  }
  EXPECT_FALSE(made.Ok);
  EXPECT_THAT(made.Error, HasSubstr(expected));
  // The message goes into reports as JSON: it must be text a JSON writer takes.
  EXPECT_NO_THROW((void)nlohmann::json(made.Error).dump());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "Calm");
  // A further load must work, so a refusal may not leave the loader in a state that blocks the
  // next one.
  EXPECT_TRUE(engine.Scenes().LoadNow("Calm").Ok);
}

// The expected places follow from the limits. DeepChildren starts with 13 characters that nest 2
// deep, and each level adds 14 characters and 2 more: after 99 levels the depth is 200, and the
// next brace, at column 13 + 99 * 14 + 1 = 1400, is one too many. Chain0 to Chain15 fill the 16
// prefab levels, so Chain16 is refused. With 5 objects each, instances 0 to 9999 make exactly
// 50000, so objects[10000] is the first beyond; 9000 of them make 45000 and load.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneLimits,
    testing::Values(
        LimitCase{
            "ChildrenTenThousandDeep", [](auto&) { return DeepChildren(10000); },
            "scenes/Made.json: line 1, column 1400: arrays and objects nested more than 200 deep"},
        LimitCase{"ChildrenNinetyDeep", [](auto&) { return DeepChildren(90); }, ""},
        LimitCase{
            "ArraysAMillionDeep",
            [](auto&) {
              // The 12 characters before the first bracket open one object. The 200th bracket is
              // therefore the 201st level, at column 12 + 200 = 212.
              return "{\"objects\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
            },
            "scenes/Made.json: line 1, column 212: arrays and objects nested more than 200 deep"},
        LimitCase{
            "BracketsInsideAStringAreNoNesting",
            [](auto&) { return "{\"objects\": [{\"id\": \"" + std::string(5000, '[') + "\"}]}"; },
            ""},
        LimitCase{
            "PrefabsFortyDeep", [](auto& a) { return PrefabChain(a, 40); },
            "prefabs nested more than 16 deep (prefab \"Chain16\" inside Chain0 and 15 more)"},
        LimitCase{"PrefabsSixteenDeep", [](auto& a) { return PrefabChain(a, 16); }, ""},
        LimitCase{"TwentyThousandInstances", [](auto& a) { return ManyInstances(a, 20000, 5); },
                  "scenes/Made.json: objects[10000] ('I10000'): more than 50000 objects"},
        LimitCase{"NineThousandInstances", [](auto& a) { return ManyInstances(a, 9000, 5); }, ""},
        LimitCase{"TwoBigInstances", [](auto& a) { return ManyInstances(a, 2, 30000); },
                  "scenes/Made.json: objects[1] ('I1'): more than 50000 objects, with 30000 in "
                  "each \"Pebble\""},
        LimitCase{"NineMegabytes",
                  [](auto&) {
                    // The filler is 9437184 bytes and the text around it 30, which gives the
                    // 9437214 of the message. The limit of 8388608 is 8 * 1024 * 1024.
                    return "{\"comment\": \"" + std::string(9 * 1024 * 1024, 'x') +
                           "\", \"objects\": []}";
                  },
                  "scenes/Made.json: is 9437214 bytes long, more than the 8388608 a scene or "
                  "prefab file may have"},
        LimitCase{"NotUtf8InAPrefab",
                  [](auto& a) {
                    // The byte 0xFF cannot occur in UTF-8. It is the 38th byte of the file, hence
                    // the column, and the message must name the prefab although the scene that
                    // uses it is sound.
                    Write(a / "prefabs" / "Bad.json",
                          "{\"objects\": [{\"id\": \"B\", \"name\": \"Bad\xff\"}]}");
                    return std::string(R"({"objects": [{"id": "Thing", "prefab": "Bad"}]})");
                  },
                  "prefabs/Bad.json: line 1, column 38: not valid JSON (syntax error while parsing "
                  "value - invalid "
                  "string: ill-formed UTF-8 byte; last read: '\"Bad\\xFF')"}),
    CaseName());

TEST(SceneLimitMessages, ABrokenByteIsQuotedAsItsNumber) {
  RegisterTestTypes();
  TempDirectory assets;
  Write(assets.Path() / "project.json", R"({"tags": [], "layers": {}})");
  // 0xC3 opens a two-byte character, but 0x28 is an opening parenthesis and cannot continue it.
  Write(assets.Path() / "scenes" / "Bad.json",
        "{\"objects\": [{\"id\": \"B\", \"name\": \"Bad\xc3\x28\"}]}");
  Engine engine(assets.Path());
  ASSERT_TRUE(engine.Scenes().Loader().LoadProjectSettings().Ok);
  const SceneLoadResult result = engine.Scenes().LoadNow("Bad");
  ASSERT_FALSE(result.Ok);
  EXPECT_THAT(result.Error, HasSubstr("\\xC3"));
  // The raw byte must not be copied into the message: it would make the message itself invalid
  // UTF-8, which a JSON writer refuses.
  EXPECT_EQ(result.Error.find('\xc3'), std::string::npos) << result.Error;
}

}  // namespace
}  // namespace klonkeroo::test
