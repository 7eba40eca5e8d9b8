#pragma once
// The offer before some levels start: fight the huggy enemies this time, or not. Either way the
// offer slides away and the level starts 0.3 s later.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Image;

class ChangeEnemySkinPopup : public Component {
 public:
  void Awake() override;

  // Called by the HUD's start tap right after it activated the offer.
  void ShowHuggySkinPopup();
  void HideHuggySkinPopup();

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void GetHuggySkinClick();
  void CancelHuggySkinClick();
  void CallToStartGame();

 private:
  friend void RegisterServiceTypes();

  Ref<Transform> _popupPanel;
  Ref<Image> _blackBackground;

  Vector3 _popupPanelPos;
  // One answer: a second press while the offer slides away would start the level twice.
  bool _answered = false;
};

}  // namespace klonkeroo
