#pragma once
// One run of the game: the data directory and its instance lock, the saved-progress store,
// the engine, the platform services and sound (the game's clips, and the speakers in a window
// or a recorder when headless), installed for game code and torn down in order.
// Both the headless runner and the window build start the game through it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/InterstitialSpacing.h"

namespace klonkeroo {

class PrefsStore;

enum class AdsOutcome { Success, Fail, None };

struct SessionOptions {
  std::filesystem::path Assets;
  std::string DataDirectory;  // empty: the user's data directory
  bool Headless = true;       // scripted adverts and no devices
  AdsOutcome Ads = AdsOutcome::Success;
  // Seconds of play (the frame loop's unscaled time) that must pass between two interstitials;
  // the game's requests in between are dropped by whichever ads service the session installs.
  double MinimumInterstitialInterval = InterstitialSpacing::DefaultMinimumInterval;
  std::uint32_t Seed = 1;
  int ScreenWidth = 1080;
  int ScreenHeight = 1920;
  // Hears what the player should read that is learnt after the game has started (a window's
  // speakers that could not be opened).
  std::function<void(const std::string&)> LateNotice;
  bool ForceLog = false;  // keep game log lines and record them as events
  bool EchoLog = true;
};

class GameSession {
 public:
  // Null with `error` set when the game cannot start (data directory unusable, another
  // instance running, store unopenable, broken project settings). `notice` gets what the
  // player should read even though the game starts (an unreadable store moved aside); the
  // options' LateNotice what is learnt later.
  static std::unique_ptr<GameSession> Open(const SessionOptions& options, std::string* error,
                                           std::string* notice);
  ~GameSession();

  Engine& GetEngine();
  EventLog& Events() { return GetEngine().Events(); }
  PrefsStore& Store();
  const std::filesystem::path& DataDirectory() const;

 private:
  struct Parts;
  explicit GameSession(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> _parts;
};

}  // namespace klonkeroo
