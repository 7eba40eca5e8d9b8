// The shipped scenes and prefabs, damaged at random the way a bad copy, a hand edit or a hostile
// file would (bytes changed, cut, repeated, brackets and extreme numbers thrown in): each is
// either built or refused with a message naming the file, and nothing crashes. A few hundred
// mutants run in the suite; KLONKEROO_MUTANTS asks for more (`make fuzz`).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/session/GameSession.h"
#include "platform/session/PlatformTypes.h"
#include "tests/game/TestDriver.h"
#include "tests/support/TempDirectory.h"

namespace klonkeroo::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

int MutantCount() {
  const char* asked = std::getenv("KLONKEROO_MUTANTS");
  const int count = asked != nullptr ? std::atoi(asked) : 0;
  return count > 0 ? count : 240;
}

// One to four random changes to `text`.
std::string Mutate(std::string text, std::mt19937& random) {
  static const std::vector<std::string> kTokens = {"{",
                                                   "}",
                                                   "[",
                                                   "]",
                                                   "\"",
                                                   ",",
                                                   ":",
                                                   "null",
                                                   "true",
                                                   "-1",
                                                   "0",
                                                   "1e999",
                                                   "-1e999",
                                                   "3e38",
                                                   "2147483648",
                                                   "-2147483649",
                                                   "1e-400",
                                                   "\"\"",
                                                   "\"\xff\"",
                                                   "\xc3\x28",
                                                   "\\u0000",
                                                   "\"prefab\": \"Enemy\",",
                                                   "\"prefab\": \"Hud\",",
                                                   "\"children\": [{\"prefab\": \"PlayerRig\"}],",
                                                   "{\"ref\": \"Nowhere\"}",
                                                   std::string(300, '['),
                                                   "\"id\": \"Enemy\","};
  const auto at = [&](std::size_t size) { return size == 0 ? std::size_t{0} : random() % size; };
  const int changes = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < changes; ++i) {
    switch (random() % 6) {
      case 0:  // one byte changed
        if (!text.empty()) text[at(text.size())] = static_cast<char>(random() & 0xff);
        break;
      case 1: {  // a span cut out
        const std::size_t from = at(text.size());
        text.erase(from, random() % 200);
        break;
      }
      case 2: {  // a span repeated
        const std::size_t from = at(text.size());
        const std::string span = text.substr(from, random() % 400);
        text.insert(at(text.size()), span);
        break;
      }
      case 3:  // a token thrown in
        text.insert(at(text.size()), kTokens[random() % kTokens.size()]);
        break;
      case 4: {  // a number made extreme
        const std::size_t digit = text.find_first_of("0123456789", at(text.size()));
        if (digit != std::string::npos) text.replace(digit, 1, kTokens[5 + random() % 8]);
        break;
      }
      default:  // the file cut short
        text.resize(at(text.size()));
        break;
    }
  }
  return text;
}

class SceneMutants : public ::testing::Test {
 protected:
  SceneMutants() {
    RegisterPlatformTypes();
    RegisterTestTypes();
    fs::copy(GAME_ASSETS, assets.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(assets.Path() / "scenes"))
      scenes.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(assets.Path() / "prefabs"))
      prefabs.push_back(entry.path());
    std::sort(scenes.begin(), scenes.end());
    std::sort(prefabs.begin(), prefabs.end());
    WriteAll(assets.Path() / "scenes" / "Empty.json", R"({"objects": []})");
  }

  // Loads `scene` in a game session of its own (the loader keeps prefabs it has read; the game's
  // components want their services), and checks the outcome: built, or refused with the file
  // named, in text a JSON report can hold.
  void LoadAndCheck(const std::string& scene, const std::string& mutated, int mutant) {
    SessionOptions options;
    options.Assets = assets.Path();
    options.DataDirectory = data.Path().string();
    options.EchoLog = false;
    std::string error, notice;
    std::unique_ptr<GameSession> game = GameSession::Open(options, &error, &notice);
    ASSERT_TRUE(game) << error;
    const SceneLoadResult result = game->GetEngine().Scenes().LoadNow(scene);
    if (result.Ok) {
      ++built;
      EXPECT_TRUE(game->GetEngine().Scenes().LoadNow("Empty").Ok);
      return;
    }
    ++refused;
    const bool named = result.Error.find(mutated) != std::string::npos;
    EXPECT_TRUE(named) << "mutant " << mutant << " of " << mutated << ": " << result.Error;
    EXPECT_NO_THROW((void)nlohmann::json(result.Error).dump()) << "mutant " << mutant;
  }

  test::TempDirectory assets;
  test::TempDirectory data;
  std::vector<fs::path> scenes;
  std::vector<fs::path> prefabs;
  int built = 0;
  int refused = 0;
};

TEST_F(SceneMutants, EveryDamagedSceneOrPrefabIsBuiltOrRefusedNamingItsFile) {
  ASSERT_FALSE(scenes.empty());
  ASSERT_FALSE(prefabs.empty());
  std::mt19937 random(20261224);
  const int count = MutantCount();
  for (int mutant = 0; mutant < count && !HasFatalFailure(); ++mutant) {
    // Two in three damage a scene; the rest damage a prefab and load the level that holds it.
    const bool prefab = mutant % 3 == 2;
    const fs::path file =
        prefab ? prefabs[random() % prefabs.size()] : scenes[random() % scenes.size()];
    const std::string original = ReadAll(file);
    WriteAll(file, Mutate(original, random));
    const std::string label = "scenes/" + file.filename().string();
    // A broken prefab may also show as the scene asking for what it no longer has, by name.
    LoadAndCheck(prefab ? "Dojo" : file.stem().string(), prefab ? file.stem().string() : label,
                 mutant);
    WriteAll(file, original);
  }
  // The mutants are no formality: many break the file, and some still build.
  EXPECT_GT(refused, count / 4);
  EXPECT_GT(built, 0);
}

}  // namespace
}  // namespace klonkeroo::test
