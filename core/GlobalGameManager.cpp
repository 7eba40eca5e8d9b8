#include "core/GlobalGameManager.h"

#include "core/SavedKeys.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/prefs/Prefs.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Notification.h"
#include "platform/services/NotificationService.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

namespace {

constexpr int kFrameRate = 60;
constexpr double kHour = 3600.0;

struct Reminder {
  double DelayHours;
  const char* Text;
  const char* Data;
};

constexpr Reminder kReminders[] = {
    {24, "Enemies attacking! Smash them now!", "First notification"},
    {48, "Want to smash some ragdolls? Come in!", "Second notification"},
    {168, "One week of smashing through! Keep smashing!", "Seven notification"},
};

}  // namespace

void GlobalGameManager::Awake() {
  if (!Instance) Instance = this;
  // The shipped game writes no log lines.
  Debug::SetLogEnabled(false);
  Application::SetTargetFrameRate(kFrameRate);
  SeedSavedProgress();
  Services::Analytics().Initialize();

  _level = Prefs::GetInt("Level");
  _money = Prefs::GetInt("Money");
  LoadSkinOwnership();
  StartPrice = Prefs::GetInt("StartPrice");
  // The saved "AdditionalPrice" is deliberately not read: prices stay flat.
  AdditionalPrice = 0;
  ExtraMoneyCount = Prefs::GetInt("ExtraMoneyCount");
  // Only 1 means on; anything else a store may hold means off.
  _vibrate = Prefs::GetInt("Vibrate") == 1;
  _sound = Prefs::GetInt("Sound") == 1;
  SceneManager::DontDestroyOnLoad(GetGameObject());
}

void GlobalGameManager::Start() {
  ArmReminders();
  LoadNextScene();
}

void GlobalGameManager::SeedSavedProgress() {
  // One transaction: a kill leaves either all of it or none, and none is redone next launch.
  Prefs::SetInts(SavedKeys::StartUpWrites([](const std::string& key) { return Prefs::HasKey(key); },
                                          Prefs::UnusableKeys()));
}

void GlobalGameManager::LoadSkinOwnership() {
  OpenBatSkin.assign(SavedKeys::kBatSkins, 0);
  OpenTrailSkin.assign(SavedKeys::kTrailSkins, 0);
  OpenHandSkin.assign(SavedKeys::kHandSkins, 0);
  // Skins 3 to 6 of each family enter the shop price; the two first skins and the finish and
  // chest skins (7 to 9) do not.
  for (int k = 0; k < 6; ++k) {
    OpenBatSkin[k] = Prefs::GetInt(SavedKeys::Numbered("OpenBatSkin", k + 1));
    OpenTrailSkin[k] = Prefs::GetInt(SavedKeys::Numbered("OpenTrailSkin", k + 1));
    OpenHandSkin[k] = Prefs::GetInt(SavedKeys::Numbered("OpenHandSkin", k + 1));
    if (k >= 2) CurrentOpenSkinsCount += OpenBatSkin[k] + OpenTrailSkin[k] + OpenHandSkin[k];
  }
  for (int k = 6; k < 9; ++k) {
    OpenBatSkin[k] = Prefs::GetInt(SavedKeys::Numbered("OpenBatSkin", k + 1));
    OpenHandSkin[k] = Prefs::GetInt(SavedKeys::Numbered("OpenHandSkin", k + 1));
  }
}

void GlobalGameManager::ArmReminders() {
  // Cancelling first makes the reminders count from the latest launch.
  NotificationService& notifications = Services::Notifications();
  notifications.Initialize();
  for (const Reminder& reminder : kReminders) {
    Notification n;
    n.Title = "Klonkeroo!";
    n.Text = reminder.Text;
    n.SmallIcon = "ragdoll";
    n.LargeIcon = "ragdoll";
    n.Data = reminder.Data;
    n.DelaySeconds = reminder.DelayHours * kHour;
    notifications.Schedule(n);
  }
}

void GlobalGameManager::LoadNextScene() {
  const std::string name = GetNextSceneName();
  if (!name.empty()) SceneManager::LoadScene(name);
}

std::string GlobalGameManager::GetNextSceneName() const {
  if (_sceneNames.empty()) {
    // The boot scene lists no level: there is nothing to play.
    Debug::EngineError("GlobalGameManager on " + GetGameObject().Path() + ": _sceneNames is empty");
    return {};
  }
  const auto count = static_cast<std::int64_t>(_sceneNames.size());
  // A level below 1 (a store edited by hand) still lands on a scene.
  std::int64_t index = (static_cast<std::int64_t>(_level) - 1) % count;
  if (index < 0) index += count;
  return _sceneNames[static_cast<std::size_t>(index)];
}

}  // namespace klonkeroo
