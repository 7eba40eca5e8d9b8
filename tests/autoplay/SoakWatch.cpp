#include "tests/autoplay/SoakWatch.h"

#include <fstream>
#include <typeindex>

#include "platform/engine/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/TypeRegistry.h"
#include "screens/GameUI.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back (its quarantine, up to a quarter of a gigabyte) to
// catch late uses; what it holds is no memory of the game's, so it is handed back before counting.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace klonkeroo::test {

std::int64_t ResidentKilobytes() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#endif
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
