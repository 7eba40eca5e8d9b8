#pragma once
// The rage offer between the start tap and the level after a loss: rage mode for this attempt,
// free the first time in an installation and for a rewarded video after that. Whichever the
// player chooses, the offer slides away and the level starts 0.3 s later, whatever the video does.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Image;

class RageModePopup : public Component {
 public:
  void Start() override;

  // Called by the HUD's start tap right after it activated the pop-up; `rv` when the free use
  // is spent.
  void ShowRageModePopup(bool rv);

  // --- Buttons and scheduled steps ----------------------------------------------------------
  void EnableRageModeClick();
  void CancelRageModeClick();
  void CallToStartGame();

 private:
  friend void RegisterPopupTypes();

  void HideRageModePopup();
  // The video's answer: rage mode once, however often or late the answer comes.
  void GrantRageMode();

  Ref<Image> _blackBackground;
  Ref<Transform> _popupPanel;
  Ref<GameObject> _adsIcon;
  Ref<Image> _getButtonImage;
  Sprite _getButtonRVColor;

  bool _rv = false;
  Vector3 _popupPanelPos;
  // A choice is made once: a second press while the offer slides away would start the level
  // twice or pay for rage twice.
  bool _chosen = false;
  bool _rageGranted = false;
};

}  // namespace klonkeroo
