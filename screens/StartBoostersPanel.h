#pragma once
// The start booster offer: three booster buttons over the start screen. Booster 1 hands the
// player the throwing weapon for the level; the other two only close the panel (what they would
// grant is not settled yet).

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Animator;
class Image;

class StartBoostersPanel : public Component {
 public:
  void Start() override;

  void ShowBoosterPanel();
  // Whether the panel is up (shown and not yet on its way out).
  bool IsShown() const { return _shown; }

  // --- Buttons --------------------------------------------------------------------------------
  void BoosterButtonClick(std::int32_t boosterNum);
  void NoThanksButtonClick();
  void HideMiniGamePanel();

 private:
  friend void RegisterPopupTypes();

  Ref<Image> _blackBackground;
  Ref<Transform> _headerPanel;
  std::vector<Ref<Transform>> _boostersButtons;
  std::vector<Ref<Animator>> _boostersAnimators;
  std::vector<Ref<GameObject>> _adsIcon;
  Ref<Transform> _noThanksButton;

  bool _freeUse = true;
  Vector3 _headerPanelPos;
  Vector3 _noThanksButtonPos;
  std::vector<Vector3> _boostersButtonsPos;
  // Presses while the panel slides away change nothing.
  bool _shown = false;
};

}  // namespace klonkeroo
