#pragma once
// The attract mode's player: a bot that plays the levels through the pointer input, as a
// person at the screen would. It taps the start panel, swipes across an enemy once it comes
// within the bat's reach, claims the win screen and retries from the lose screen, and records
// every level's outcome in the run's record as an "autoplay" event (level, scene, result,
// attempt, and the reward the win screen offers). It lives across scene loads; its reaction times
// and swipes vary with the run's random seed.

#include <cstdint>
#include <string>

#include "autoplay/BarrelSwipe.h"
#include "autoplay/BonusStop.h"
#include "autoplay/ChestRoomPlay.h"
#include "autoplay/IncomingStrike.h"
#include "autoplay/PointerGesture.h"
#include "autoplay/ScreenInSight.h"
#include "autoplay/ShopVisit.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class Enemy;
class GameUI;

class AutoplayBot : public Component {
 public:
  // The run ends once this many levels are won (after the last claim); 0: it plays on.
  std::int32_t LevelsToPlay = 0;
  std::int32_t LevelsWon = 0;
  std::int32_t LevelsLost = 0;

  void Update() override;

 private:
  friend void RegisterAutoplayTypes();

  void OnNewScene();
  // The first outcome of an attempt counts; `reward` is the win screen's plain claim.
  void Record(const char* result, std::int32_t reward);
  void PressStart(const GameUI& ui);
  // The screen in sight has had its press, at this moment.
  void Answered();
  void Fight(const GameUI& ui);
  // Sweeps the bat across `body`: an enemy, aimed at `aimHeight` above its feet, or a
  // projectile (aimHeight 0), aimed at itself.
  void SwipeAcross(const GameUI& ui, const Transform& body, float aimHeight, float duration,
                   float after);
  // Sends the barrel the shot's way: sideways across it, or up through it for on ahead.
  void SendBarrel(const GameUI& ui, const BarrelShot& shot);
  // A quick swipe across a projectile flying at the player.
  void StrikeBack(const GameUI& ui, const Transform& projectile);
  // Taps the button once it has settled on screen (it slides in); true once tapped. Without
  // `mayTap` it only watches the button settle.
  bool TapWhenSettled(const GameObject* button, float patience, bool mayTap = true);
  // The chest room's next press while it is open, otherwise the answer to the pop-up in sight.
  const GameObject* ChestOrOfferAnswer(const GameUI& ui) const;
  // Whether to take the rage offer, decided once when it comes up and recorded when taken.
  void MakeUpMindOnRage(const GameUI& ui);
  void FinishRun();

  PointerGesture _gesture;
  IncomingWatch _incoming;
  BonusStop _bonusStop;
  ShopVisit _shop;
  mutable ChestRoomPlay _chestRoom;  // looking forgets a room that has closed
  bool _strikingBack = false;        // the gesture under way is a swipe at a projectile
  float _thrownAt = -1.0f;           // when the last knife was thrown
  float _barrelDistance = 0.0f;      // how far off the barrel to send was last frame
  Ref<GameUI> _ui;                   // the HUD of the scene the bot is playing
  Sight _sight = Sight::Nothing;
  float _sightSince = 0.0f;  // real seconds the bot has seen what it sees
  float _clock = 0.0f;
  std::string _sceneName;
  std::int32_t _level = 0;
  std::int32_t _attempt = 0;
  std::int32_t _moneyAtStart = 0;  // saved money when the level's scene came
  bool _outcomeRecorded = false;
  bool _rageDecided = false;  // this attempt's rage offer has been thought over
  bool _takeRage = false;
  bool _answered = false;  // the screen in sight has had its tap
  float _answeredAt = 0.0f;
  bool _swipeFromLeft = true;
  bool _quitAfterClaim = false;
  float _claimedAt = -1.0f;
  Ref<const GameObject> _settling;  // the button waited for
  Vector2 _settledCentre;
  float _settledSince = -1.0f;
};

}  // namespace klonkeroo
