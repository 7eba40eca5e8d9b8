#include "platform/session/GameSession.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipFamily.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Services.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/InstanceLock.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/CameraMath.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/DesktopAdsService.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/DesktopHapticsService.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/DesktopReviewService.h"
#include "platform/services/ScriptedAdsService.h"
#include "platform/services/WordTable.h"
#include "platform/session/PlayerNotice.h"
#include "platform/session/ScreenAdPresenter.h"
#include "platform/session/SpeakersOnTheWay.h"
#include "platform/ui/UiHitTest.h"

namespace klonkeroo {

// Declared in the order they are built; destroyed in reverse, services before the engine,
// the store after everything that may still write to it, the lock last of all.
struct GameSession::Parts {
  std::filesystem::path DataDir;
  std::unique_ptr<InstanceLock> Lock;
  std::unique_ptr<SqlitePrefsStore> Store;
  std::unique_ptr<Engine> TheEngine;
  std::unique_ptr<PhysicsWorld> Physics;  // after the engine: it goes first
  std::unique_ptr<AdsService> Ads;
  std::unique_ptr<ScreenAdPresenter>
      AdScreen;  // after Ads: gone before the service that points at it
  std::unique_ptr<NotificationService> Notifications;
  std::unique_ptr<AnalyticsService> Analytics;
  std::unique_ptr<HapticsService> Haptics;
  std::unique_ptr<ReviewService> Review;
  std::unique_ptr<WebClient> Web;
  std::unique_ptr<WordTable> Words;
  std::shared_ptr<const ClipLibrary> Clips;
  std::unique_ptr<AudioDevice> Sound;
};

namespace {

constexpr double SaveRetrySeconds = 2.0;

ScriptedAdsService::Policy PolicyFor(AdsOutcome outcome) {
  switch (outcome) {
    case AdsOutcome::Success:
      return ScriptedAdsService::Policy::Success;
    case AdsOutcome::Fail:
      return ScriptedAdsService::Policy::Fail;
    case AdsOutcome::None:
      return ScriptedAdsService::Policy::None;
  }
  return ScriptedAdsService::Policy::Success;
}

}  // namespace

std::unique_ptr<GameSession> GameSession::Open(const SessionOptions& options, std::string* error,
                                               std::string* notice) {
  // Opened first, so that the handshake runs beside the whole set-up.
  std::unique_ptr<SpeakersOnTheWay> speakers;
  if (!options.Headless) speakers = std::make_unique<SpeakersOnTheWay>(options.LateNotice);
  auto parts = std::make_unique<Parts>();
  klonkeroo::DataDirectory dir = klonkeroo::DataDirectory::Prepare(options.DataDirectory);
  if (!dir.Error.empty()) {
    *error = dir.Error;
    return nullptr;
  }
  parts->DataDir = dir.Path;
  parts->Lock = std::make_unique<InstanceLock>(dir.Path);
  if (!parts->Lock->Held()) {
    *error = parts->Lock->Error();
    return nullptr;
  }
  PrefsOpenResult opened = SqlitePrefsStore::Open(dir.Path);
  if (!opened.Store) {
    *error = opened.Error;
    return nullptr;
  }
  if (!opened.Notice.empty()) *notice = opened.Notice;
  parts->Store = std::move(opened.Store);

  parts->TheEngine = std::make_unique<Engine>(options.Assets);
  Engine& engine = *parts->TheEngine;
  parts->Physics = PhysicsWorld::Install(engine);
  engine.SetScreenSize(options.ScreenWidth, options.ScreenHeight);
  engine.GetRandom().Seed(options.Seed);
  Debug::SetEcho(options.EchoLog);
  Debug::SetLogEnabled(true);
  Debug::SetForced(options.ForceLog, &engine.Events());
  const SceneLoadResult settings = engine.Scenes().Loader().LoadProjectSettings();
  if (!settings.Ok) {
    *error = settings.Error;
    return nullptr;
  }
  const Tags& project = engine.GetWorld().ProjectTags();
  for (const auto& [a, b] : project.IgnoredCollisions())
    parts->Physics->IgnoreLayerCollision(a, b, true);
  for (const auto& [a, b] : project.KinematicContacts())
    parts->Physics->ReportKinematicContacts(a, b, true);
  parts->Physics->SetKillHeight(project.KillHeight());
  // A press reaches the collider under it along the main camera's ray (taps on targets),
  // through the layers the project lets taps pass.
  engine.GetInput().SetColliderPicker(
      MakeColliderPicker(*parts->Physics, &MainCameraRay, project.TappableLayers()));

  EventLog& events = engine.Events();
  // The engine outlives the ads service (Parts' order), so the clock never reads a dead engine.
  const InterstitialSpacing spacing(options.MinimumInterstitialInterval,
                                    [&engine] { return engine.GetTime().UnscaledTime; });
  if (options.Headless) {
    auto scriptedAds =
        std::make_unique<ScriptedAdsService>(events, PolicyFor(options.Ads), dir.Path);
    scriptedAds->SetInterstitialSpacing(spacing);
    parts->Ads = std::move(scriptedAds);
  } else {
    auto desktopAds = std::make_unique<DesktopAdsService>(events, dir.Path);
    parts->AdScreen = std::make_unique<ScreenAdPresenter>(engine.GetWorld());
    desktopAds->SetPresenter(parts->AdScreen.get());
    desktopAds->SetInterstitialSpacing(spacing);
    parts->Ads = std::move(desktopAds);
  }
  parts->Notifications = std::make_unique<DesktopNotificationService>(events, dir.Path);
  parts->Analytics = std::make_unique<DesktopAnalyticsService>(events);
  parts->Haptics = std::make_unique<DesktopHapticsService>(events);
  parts->Review = std::make_unique<DesktopReviewService>(events);
  parts->Web = std::make_unique<CurlWebClient>(events);
  parts->Words = std::make_unique<WordTable>();
  for (const char* language : {"en", "ru"}) {
    const std::string problem = parts->Words->Load(options.Assets, language);
    if (!problem.empty()) Debug::EngineError(problem);
  }

  AdsService* ads = parts->Ads.get();
  ReviewService* review = parts->Review.get();
  WebClient* web = parts->Web.get();
  engine.AddFrameService([ads, review, web] {
    ads->Poll();
    review->Poll();
    web->Poll();
  });
  Services::Use(ServiceSet{parts->Ads.get(), parts->Notifications.get(), parts->Analytics.get(),
                           parts->Haptics.get(), parts->Review.get(), parts->Web.get(),
                           parts->Words.get()});
  Prefs::Use(parts->Store.get());
  World& world = engine.GetWorld();
  Prefs::OnSaveFailure([&world, &events](const std::string& why) {
    PlayerNotice::Show(world, events, "saveFailed", "Progress cannot be saved", why);
  });
  // A headless run ends on such a failure with the message; a window shows it and stays open.
  if (!options.Headless) {
    engine.Scenes().OnLoadFailure([&world, &events](const std::string& message) {
      PlayerNotice::Show(world, events, "loadFailed", "The game cannot go on", message, true);
    });
  }
  // What a full disk kept from being saved is tried again now and then, not only at the next save.
  engine.AddFrameService([&engine, next = 0.0]() mutable {
    if (!Prefs::HasUnsaved()) return;
    const double now = engine.GetTime().UnscaledTime;
    if (now < next) return;
    next = now + SaveRetrySeconds;
    Prefs::Flush();
  });
  UiHitTest::InstallUiPicker(engine);

  RegisterAudioTypes();
  parts->Clips = SessionClips();
  if (speakers) {
    speakers->RecordInto(events);
    engine.AddFrameService([on = speakers.get()] { on->ArriveIfOpened(); });
    parts->Sound = std::move(speakers);
  } else {
    parts->Sound = std::make_unique<RecordingAudioDevice>(events);
  }
  Audio::Use(parts->Sound.get(), parts->Clips.get());
  return std::unique_ptr<GameSession>(new GameSession(std::move(parts)));
}

GameSession::GameSession(std::unique_ptr<Parts> parts) : _parts(std::move(parts)) {}

GameSession::~GameSession() {
  // The scenes go first: their OnDestroy hooks may still save progress or call services.
  _parts->TheEngine->Shutdown();
  Services::Use(ServiceSet{});
  // A last try for whatever a full disk held back.
  Prefs::Flush();
  Prefs::OnSaveFailure(nullptr);
  Prefs::Use(nullptr);
  Audio::Use(nullptr, nullptr);
}

Engine& GameSession::GetEngine() {
  return *_parts->TheEngine;
}
PrefsStore& GameSession::Store() {
  return *_parts->Store;
}
const std::filesystem::path& GameSession::DataDirectory() const {
  return _parts->DataDir;
}

}  // namespace klonkeroo
