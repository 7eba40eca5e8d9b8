#include "services/InitCanvas.h"

#include "platform/objects/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/timing/Time.h"
#include "platform/ui/Image.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

namespace {

constexpr float kFillTime = 3.0f;
constexpr float kFadeOut = 0.3f;

}  // namespace

// The boot scene is replaced by the first level in its first frame; the loading screen goes
// along, over the level, until its bar is full.
void InitCanvas::Awake() {
  SceneManager::DontDestroyOnLoad(GetGameObject());
}

void InitCanvas::Update() {
  const float t = Time::GameTime();
  if (Image* bar = _loadingBarFiller.Get())
    bar->SetFillAmount(t < kFillTime ? t / kFillTime : 1.0f);
  if (t < kFillTime || _leaving) return;
  _leaving = true;
  if (_background) StartRoutine(LerpFunctions::ChangeImageAlpha(_background, 0.0f, kFadeOut));
  StartRoutine(LerpFunctions::Deactivate(&GetGameObject(), kFadeOut));
}

}  // namespace klonkeroo
