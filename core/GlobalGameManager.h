#pragma once
// The one object that lives for the whole run of the game. It sits in the boot scene, seeds and
// upgrades saved progress, holds the in-memory copies of level, money, skin ownership and
// settings that every screen reads, arms the reminders and loads the scene of the saved level.
// A level scene opened on its own runs without it: every reader checks Instance first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class GlobalGameManager : public Component {
 public:
  // The live manager; null before the boot scene ran. A second manager never replaces it.
  static inline Ref<GlobalGameManager> Instance;

  // Build configuration, set in the boot scene.
  std::vector<std::string> _sceneNames;
  bool IsThrowBuild = false;
  bool AdsEnabled = false;
  bool IsCheckInternetConnection = false;

  std::int32_t StartPrice = 0;
  std::int32_t AdditionalPrice = 0;
  std::int32_t ExtraMoneyCount = 0;
  std::int32_t CurrentOpenSkinsCount = 0;
  std::vector<std::int32_t> OpenBatSkin;
  std::vector<std::int32_t> OpenTrailSkin;
  std::vector<std::int32_t> OpenHandSkin;
  // Losses since the last won level; never saved.
  std::int32_t DeathCount = 0;

  // Setting these does not save: callers save the key themselves.
  std::int32_t Level() const { return _level; }
  void SetLevel(std::int32_t level) { _level = level; }
  std::int32_t Money() const { return _money; }
  void SetMoney(std::int32_t money) { _money = money; }
  bool Vibrate() const { return _vibrate; }
  void SetVibrate(bool on) { _vibrate = on; }
  bool Sound() const { return _sound; }
  void SetSound(bool on) { _sound = on; }

  void Awake() override;
  void Start() override;

  // Loads the scene of the current level at once, replacing the open scenes.
  void LoadNextScene();
  // The scene that plays the current level; the list starts over after its last scene.
  std::string GetNextSceneName() const;

 private:
  friend void RegisterCoreTypes();

  void SeedSavedProgress();
  void LoadSkinOwnership();
  void ArmReminders();

  std::int32_t _level = 0;
  std::int32_t _money = 0;
  bool _vibrate = false;
  bool _sound = false;
};

}  // namespace klonkeroo
