#pragma once
// The level controller: one per level scene. It holds the level's configuration (kind of level,
// enemies in the order the player meets them, camera points, hand-control tuning), its run state
// (in play, current target, what was collected, rage mode) and its copy of the settings. It
// starts the level, ends it won or lost, revives the player, moves the target on when an enemy
// dies, releases the waves of an arena and switches the lighting for rage and huggy modes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Material.h"

namespace klonkeroo {

class Enemy;
class RenderSettings;

class GameController : public Component {
 public:
  static inline Ref<GameController> Instance;

  // Hand-control tuning (degrees, and rates per second).
  float HandBorderAngleY = 40.0f;
  float HandBorderAngleX = 30.0f;
  float AngleSmoothness = 10.0f;
  float MoveSmoothness = 10.0f;

  bool ArenaMode = false;
  std::int32_t _firstWaveCount = 0;
  std::int32_t _secondWaveCount = 0;
  std::int32_t _thirdWaveCount = 0;
  std::int32_t _fourthWaveCount = 0;

  bool IsBonusLevel = false;
  bool KnifeLevel = false;
  bool IsTestLevel = false;
  bool IsMirroredLevel = false;
  bool IsHuggyLevel = false;

  // The level's enemies in the order the player meets them; never changed at run time.
  std::vector<Ref<GameObject>> Enemies;
  // Look targets of a bonus level; the first is current, reached ones leave the list.
  std::vector<Ref<GameObject>> CameraPoints;
  std::shared_ptr<Material> RageSkybox;

  std::int32_t CurrentEnemyNumber = 0;
  std::int32_t MoneyOnLevel = 0;
  std::int32_t OpenChestMoney = 0;
  bool RageMode = false;
  float RageKoeff = 1.0f;
  bool Vibrate = true;
  bool Sound = true;

  bool IsGame() const { return _isGame; }
  void SetIsGame(bool inPlay) { _isGame = inPlay; }

  void Awake() override;
  void Start() override;

  void StartGame();
  void Finish();
  void GameOver();
  void Revive();
  void AutoKillInRageMode();
  // In rage mode, the blow the current enemy takes, on another that reached the player.
  void RageBlowOn(Enemy& striker);
  void EnemyDeathEvent(GameObject& enemy);
  void GoToNextCameraPoint(GameObject& removedPoint);
  void EnableRageMode();
  void EnableHuggyMode();

  // The Enemy of listed enemy `index`, or null (out of range, destroyed, or not an enemy).
  Enemy* EnemyAt(std::int32_t index) const;
  // The enemy the player faces: the one the count of deaths points at, or in an arena, where a
  // wave's enemies fall in any order, the first of the earlier ones still standing when that
  // one is down already.
  Enemy* CurrentEnemy() const;

  // Touch input, forwarded to the player rig.
  void StartControl(Vector3 startDelta);
  void MoveControl(Vector3 delta, Vector3 mousePosition);
  void FinishControl(Vector3 mousePos);

 private:
  void CopyGlobalSettings();
  void ForcedBlowOnCurrentEnemy();
  void ReleaseArenaWaves();
  void ReleaseWave(std::int32_t from, std::int32_t to);
  // Ambient and fog colours of the scene; its render settings, or null when it has none.
  RenderSettings* SetSceneLighting(const Color& ambient, const Color& fog);

  bool _isGame = false;
};

}  // namespace klonkeroo
