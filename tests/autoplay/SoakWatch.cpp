#include "tests/autoplay/SoakWatch.h"

#include <fstream>
#include <typeindex>

#include "platform/engine/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"
#include "screens/GameUI.h"

namespace klonkeroo::test {

std::int64_t ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      std::int64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

void SoakWatch::Update() {
  const std::int32_t keys = Prefs::GetInt("Keys");
  if (_keys >= 0 && keys != _keys) {
    Application::RecordEvent("soakKeys",
                             {{"from", std::int64_t{_keys}}, {"to", std::int64_t{keys}}});
  }
  _keys = keys;
  const GameUI* ui = GameUI::Instance.Get();
  if (ui == nullptr || ui == _scene.Get()) return;
  _scene = Ref<const GameUI>(ui);
  ++_scenes;
  Application::RecordEvent("soakMemory", {{"scene", std::int64_t{_scenes}},
                                          {"name", SceneManager::GetActiveSceneName()},
                                          {"kilobytes", ResidentKilobytes()}});
}

void RegisterSoakWatch() {
  TypeRegistry& registry = TypeRegistry::Global();
  if (registry.Find(std::type_index(typeid(SoakWatch))) != nullptr) return;
  registry.Register<SoakWatch>("SoakWatch");
}

}  // namespace klonkeroo::test
