#pragma once
// The level's screen controller. It carries the touch input of play: a full-screen control
// panel reports the finger's press and release, and while the finger is down its drag goes to
// the level controller every frame, in control units of 0.6 % of the screen width, so the same
// finger movement means the same on every screen. It also starts the level from the start
// panel, shows the path progress and raises and lowers the lessons of the first levels.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Image;

class GameUI : public Component {
 public:
  static inline Ref<GameUI> Instance;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Touch input.
  void StartHolding();
  void FinishHolding();
  // After `delay` seconds the control panel starts (true) or stops (false) taking touches.
  void ChangeControlStatus(bool status, float delay);

  void StartPanelClick();
  void UpdateProgressBar(float p);
  // 0: the first lesson, 1: the second, anything else: the throwing-enemy lesson.
  void ShowTutoiral(std::int32_t stageNum);
  void HideTutorial(std::int32_t stageNum);
  // The boss bar shows the giant's lives left out of its total, in the colour of that count.
  void UpdateBossHealthPanel(std::int32_t current, std::int32_t total);

 private:
  friend void RegisterScreenTypes();

  Vector3 PressDelta(Vector2 pointer) const;
  GameObject* LessonPanel(std::int32_t stageNum) const;

  Ref<Image> _controlCameraPanel;
  Ref<GameObject> _startPanel;
  Ref<Image> _progressBarImage;
  Ref<GameObject> _firstLessonPanel;
  Ref<GameObject> _secondLessonPanel;
  Ref<GameObject> _throwingEnemyLessonPanel;
  Ref<Image> _bossHealthBar;
  std::vector<Color> _healthbarColors;

  Vector3 _startMousePos;
  // Offset of the aiming centre from the screen centre, in pixels.
  Vector3 _controlHelperZonePos;
  // Extra downward offset of the aim, in pixels.
  std::int32_t _batHeigthKoef = 0;
  bool _isPlayerHolding = false;
  bool _isFirstSwipe = true;
  bool _isPopUpShowed = false;
};

}  // namespace klonkeroo
