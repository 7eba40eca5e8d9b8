#pragma once
// The rating pop-up: five stars, submit and later. The HUD decides when to ask and keeps what
// is saved about it; four or five stars submitted lead on to the store's in-app review.

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/ui/Sprite.h"

namespace klonkeroo {

class Button;
class Image;

class RateGamePanel : public Component {
 public:
  void Awake() override;

  void UpdateRatePanel();

  // --- Buttons --------------------------------------------------------------------------------
  // Lights the first `starCount` stars.
  void StarClick(std::int32_t starCount);
  void SubmitButtonClick();
  void LaterClick();

 private:
  friend void RegisterServiceTypes();

  void Close();

  Ref<Image> _popupBackground;
  Ref<Transform> _popUpPanel;
  Ref<Button> _laterButton;
  Ref<Button> _submitButton;
  std::vector<Ref<Image>> _starButtons;
  Sprite _starOn;
  Sprite _starOff;

  Vector3 _popUpPanelPos;
  std::int32_t _currentStarCount = 0;
  // Submit and later close once: a second press while the pop-up slides away would ask for a
  // second review.
  bool _closed = false;
};

}  // namespace klonkeroo
