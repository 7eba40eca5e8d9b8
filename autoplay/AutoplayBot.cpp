#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "autoplay/BarrelSwipe.h"
#include "autoplay/KnifeThrowing.h"
#include "core/GameController.h"
#include "core/GlobalGameManager.h"
#include "enemies/Enemy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/scenes/SceneManager.h"
#include "platform/timing/Time.h"
#include "platform/ui/UiLayout.h"
#include "player/Player.h"
#include "screens/GameUI.h"
#include "screens/LosePanel.h"
#include "screens/WinPanel.h"

namespace klonkeroo {

namespace {

// How far from the eye, across the ground, the bat's sweep reaches an enemy's body: the
// hands hold it a metre ahead, a fast swing throws them most of a metre further, and the bat
// is a little over a metre long.
constexpr float kReach = 3.1f;
// On a throwing level: how far off an enemy is thrown at, and the real seconds between throws
// (a fresh knife grows in the hand).
constexpr float kThrowRange = 16.0f;
constexpr float kThrowEvery = 0.7f;
// A swipe at a projectile: its wait and its length, real seconds. The bat crosses the middle
// of the view about halfway through.
constexpr float kStrikeAfter = 0.02f;
constexpr float kStrikeLength = 0.14f;
// Enemies further off to the side than this are out of the sweep.
constexpr float kWidestBearing = 50.0f;
// Each swipe turns the hands this far either side of the enemy (the aim limits cut it short).
constexpr float kSweepHalf = 38.0f;
// Where on an enemy of normal size the bot aims, above its feet, in metres: the chest.
constexpr float kAimHeight = 1.0f;
// A barrel waiting on the road is swiped once it is this close across the ground: the ride
// stands still with it about 2.1 m ahead, on its block, its middle at chest height.
constexpr float kBarrelReach = 2.6f;
// How far a sideways sweep at a barrel goes either side of it, in degrees.
constexpr float kBarrelSweepHalf = 30.0f;
// A chop at a barrel starts as high as the hands go and ends this far below its middle, in
// degrees; it takes kChopLength real seconds, after the hands have risen for kBarrelRiseLeg
// (slow enough that the arms stay in).
constexpr float kChopFrom = 30.0f;
constexpr float kChopBelow = 28.0f;
constexpr float kChopLength = 0.1f;
constexpr float kBarrelRiseLeg = 0.3f;
// The ride counts as standing once a frame brings it no nearer than this, in metres.
constexpr float kStill = 0.001f;
// Where on a barrel the sweep is aimed, above its foot, in metres: its middle; and how much
// lower than the line from the eye the hands aim for that, in degrees: the bat rises from the
// hands, and at the barrel's short distance its length would sweep over it.
constexpr float kBarrelMiddle = 0.5f;
constexpr float kBarrelDip = 22.0f;
// Once it has won its last level, the bot waits at most this long for the next scene.
constexpr float kLastClaimWait = 5.0f;
// The rage offer (after a loss) is taken by chance, and always from the third attempt at a level.
constexpr float kTakeRageChance = 0.4f;
constexpr std::int32_t kTakeRageFromAttempt = 3;
// A sliding button counts as settled once it has stood still this long.
constexpr float kSettleTime = 0.3f;
// Real seconds after which a press that changed nothing on screen is made again: something
// (an advert, a pop-up sliding away) took it. Every screen the bot presses moves on well before.
constexpr float kPressAgainAfter = 3.0f;

float Degrees(float radians) {
  return radians * 180.0f / std::numbers::pi_v<float>;
}

// `at` seen from the eye across the ground: how far it is and its bearing from straight ahead,
// in degrees (positive to the right).
struct GroundSighting {
  Vector3 Away;
  float Distance = 0.0f;
  float Bearing = 0.0f;
};

GroundSighting SightingFrom(const Transform& eye, Vector3 at) {
  GroundSighting seen;
  seen.Away = at - eye.Position();
  seen.Away.y = 0.0f;
  seen.Distance = seen.Away.Magnitude();
  Vector3 right = eye.Right();
  right.y = 0.0f;
  Vector3 forward = eye.Forward();
  forward.y = 0.0f;
  seen.Bearing =
      Degrees(std::atan2(Vector3::Dot(seen.Away, right), Vector3::Dot(seen.Away, forward)));
  return seen;
}

bool Shown(const GameObject* object) {
  return object != nullptr && object->ActiveInHierarchy();
}

}  // namespace

void AutoplayBot::Update() {
  const float dt = Time::UnscaledDeltaTime();
  _clock += dt;
  _gesture.Advance(dt);
  if (_quitAfterClaim && _clock - _claimedAt > kLastClaimWait) FinishRun();

  GameUI* ui = GameUI::Instance.Get();
  if (ui == nullptr) return;  // the boot scene, or a scene without a HUD: nothing to play
  if (ui != _ui.Get()) {
    _ui = Ref<GameUI>(ui);
    OnNewScene();
  }
  // The chest room opens over the win screen, so it is looked for first.
  const Sight now = _chestRoom.Answer() != nullptr ? Sight::Offer : LookAt(*ui);
  if (now != _sight) {
    _sight = now;
    _sightSince = _clock;
    _answered = false;
    _settledSince = -1.0f;
    _gesture.Cancel();
  }
  if (_answered && !_quitAfterClaim && _clock - _answeredAt > kPressAgainAfter) {
    _answered = false;
    _settledSince = -1.0f;
  }
  switch (now) {
    case Sight::StartScreen:
      // A skin from the shop first, when the money saved buys one; one press at a time.
      if (_gesture.Busy()) break;
      if (const GameObject* press = _shop.Answer(*ui, _clock)) {
        if (TapWhenSettled(press, 0.5f)) _shop.Pressed(*press, _clock);
      } else if (!_shop.Busy()) {
        PressStart(*ui);
      }
      break;
    case Sight::Play:
      Fight(*ui);
      break;
    case Sight::WinScreen: {
      const WinPanel* panel = ui->WinScreen()->GetComponent<WinPanel>();
      Record("won", panel != nullptr ? panel->Reward() : 0);
      if (!_answered && panel != nullptr) {
        if (TapWhenSettled(panel->ClaimButton(), 1.0f)) {
          Answered();
          if (LevelsToPlay > 0 && LevelsWon >= LevelsToPlay) {
            _quitAfterClaim = true;
            _claimedAt = _clock;
          }
        }
      }
      break;
    }
    case Sight::LoseScreen:
      Record("lost", 0);
      if (!_answered) {
        const LosePanel* panel = ui->LoseScreen()->GetComponent<LosePanel>();
        if (TapWhenSettled(panel != nullptr ? panel->RetryButton() : nullptr, 1.5f)) Answered();
      }
      break;
    case Sight::Offer: {
      // The attract mode plays the levels mostly as they are: it passes the offers by (taking
      // rage now and then, as a player who has just lost does), opens the chest room's chests,
      // and claims the bonus mini-game's money with the pointer on the x5.
      MakeUpMindOnRage(*ui);
      const GameObject* bonus = ui->OfferShown(GameUI::Offer::BonusFinish);
      const bool stopNow = _bonusStop.Due(bonus, dt);
      const GameObject* answer = ChestOrOfferAnswer(*ui);
      const bool claimsBonus =
          bonus != nullptr && answer != nullptr && answer == ButtonFor(bonus, "ClaimButtonClick");
      const GameObject* rage = ui->OfferShown(GameUI::Offer::RageMode);
      const bool takesRage =
          rage != nullptr && answer != nullptr && answer == ButtonFor(rage, "EnableRageModeClick");
      if (!_answered && TapWhenSettled(answer, 1.0f, !claimsBonus || stopNow)) {
        _answered = true;
        _chestRoom.Pressed(*answer);
        if (takesRage) {
          Application::RecordEvent("autoplayRage", {{"level", std::int64_t{_level}},
                                                    {"attempt", std::int64_t{_attempt}}});
        }
      }
      break;
    }
    case Sight::Nothing:
      break;
  }
}

const GameObject* AutoplayBot::ChestOrOfferAnswer(const GameUI& ui) const {
  if (const GameObject* chest = _chestRoom.Answer()) return chest;
  return OfferAnswer(ui, _takeRage);
}

void AutoplayBot::MakeUpMindOnRage(const GameUI& ui) {
  if (_rageDecided || !Shown(ui.OfferShown(GameUI::Offer::RageMode))) return;
  _rageDecided = true;
  // Some players take it at once; anyone does who keeps losing the level. It counts as taken
  // once its button is pressed: the pop-up stands ready, out of sight, on levels that offer
  // nothing.
  _takeRage = _attempt >= kTakeRageFromAttempt || Random::Range(0.0f, 1.0f) < kTakeRageChance;
}

void AutoplayBot::OnNewScene() {
  if (_quitAfterClaim) FinishRun();
  const std::string scene = SceneManager::GetActiveSceneName();
  const GlobalGameManager* global = GlobalGameManager::Instance.Get();
  const std::int32_t level = global != nullptr ? global->Level() : 0;
  const std::int32_t money = global != nullptr ? global->Money() : 0;
  // A bonus level ends in its mini-game instead of the win screen: it was won when the next
  // level comes, and paid what the money grew by, besides what the shop took on its start
  // screen.
  if (!_outcomeRecorded && !_sceneName.empty() && level == _level + 1) {
    Record("won", money - _moneyAtStart + _shop.Paid());
    if (LevelsToPlay > 0 && LevelsWon >= LevelsToPlay) FinishRun();
  }
  _moneyAtStart = money;
  _attempt = scene == _sceneName && level == _level ? _attempt + 1 : 1;
  _sceneName = scene;
  _level = level;
  _outcomeRecorded = false;
  _rageDecided = false;
  _takeRage = false;
  _sight = Sight::Nothing;
  _gesture.Cancel();
  _shop.NewScene();
}

void AutoplayBot::Record(const char* result, std::int32_t reward) {
  if (_outcomeRecorded) return;
  _outcomeRecorded = true;
  const bool won = std::string(result) == "won";
  (won ? LevelsWon : LevelsLost) += 1;
  std::vector<EventField> fields{{"level", std::int64_t{_level}},
                                 {"scene", _sceneName},
                                 {"result", std::string(result)},
                                 {"attempt", std::int64_t{_attempt}}};
  if (won) fields.push_back({"reward", std::int64_t{reward}});
  Application::RecordEvent("autoplay", std::move(fields));
}

void AutoplayBot::PressStart(const GameUI& ui) {
  // A person takes a moment to read the start screen, then puts a thumb down where the
  // swiping will go on.
  if (_answered || _clock - _sightSince < Random::Range(0.5f, 1.2f)) return;
  const Vector2 rest = ui.PointerForAim(0.0f, 0.0f);
  _gesture.Tap({static_cast<float>(Screen::Width()) * Random::Range(0.4f, 0.6f), rest.y}, 0.0f);
  Answered();
}

void AutoplayBot::Answered() {
  _answered = true;
  _answeredAt = _clock;
}

void AutoplayBot::Fight(const GameUI& ui) {
  const GameController* controller = GameController::Instance.Get();
  const Camera* camera = MainCamera();
  if (controller == nullptr || camera == nullptr) return;
  const Transform& eye = camera->GetTransform();
  if (controller->KnifeLevel) {
    if (_gesture.Busy() || _clock - _thrownAt < kThrowEvery) return;
    if (const std::optional<Vector2> target = KnifeTarget(*camera, *controller, kThrowRange)) {
      _gesture.Tap(*target, Random::Range(0.05f, 0.15f));
      _thrownAt = _clock;
    }
    return;
  }
  // Something flying at the player comes first, even in the middle of a swipe at an enemy.
  const float lead = kStrikeAfter + kStrikeLength * 0.5f;
  const Transform* incoming = _incoming.Due(eye, Time::UnscaledDeltaTime(), lead, kWidestBearing);
  if (incoming != nullptr && !(_gesture.Busy() && _strikingBack)) {
    StrikeBack(ui, *incoming);
    return;
  }
  if (_gesture.Busy()) return;
  Vector3 forward = eye.Forward();
  forward.y = 0.0f;
  if (forward.SqrMagnitude() < 1e-6f) return;
  forward = forward.Normalized();
  const float widest = std::cos(kWidestBearing * std::numbers::pi_v<float> / 180.0f);

  const Enemy* nearest = nullptr;
  float nearestDistance = kReach;
  for (const Ref<GameObject>& listed : controller->Enemies) {
    const GameObject* object = listed.Get();
    if (!Shown(object)) continue;
    const Enemy* enemy = object->GetComponent<Enemy>();
    if (enemy == nullptr || !enemy->IsAlive) continue;
    const GroundSighting seen = SightingFrom(eye, enemy->GetTransform().Position());
    const float distance = seen.Distance;
    if (distance > nearestDistance || distance < 1e-3f) continue;
    if (Vector3::Dot(seen.Away * (1.0f / distance), forward) < widest) continue;
    nearest = enemy;
    nearestDistance = distance;
  }
  // A barrel waiting on the road nearer than any enemy comes first: a swipe across the enemy
  // behind it would strike the barrel on its way and send it the wrong way. Until the ride has
  // brought it into the barrel's reach, the bot waits.
  const std::optional<BarrelShot> shot = BarrelToSend(eye, kReach, kWidestBearing);
  const float barrelDistance = shot ? SightingFrom(eye, shot->Barrel->Position()).Distance : 0.0f;
  const float closing = _barrelDistance - barrelDistance;
  _barrelDistance = barrelDistance;
  if (shot && (nearest == nullptr || barrelDistance < nearestDistance)) {
    // A chop at a barrel waits for the ride to stand before it: on the way in, the hands
    // rising in front of it would meet it too soon.
    if (barrelDistance > kBarrelReach || (shot->Way == BarrelWay::Forward && closing > kStill))
      return;
    _strikingBack = false;
    SendBarrel(ui, *shot);
    return;
  }
  if (nearest != nullptr) {
    _strikingBack = false;
    SwipeAcross(ui, nearest->GetTransform(), kAimHeight, Random::Range(0.16f, 0.26f),
                Random::Range(0.03f, 0.12f));
  }
}

void AutoplayBot::SendBarrel(const GameUI& ui, const BarrelShot& shot) {
  const GroundSighting seen = SightingFrom(MainCamera()->GetTransform(), shot.Barrel->Position());
  const float distance = std::max(seen.Distance, 0.1f);
  const float bearing = seen.Bearing;
  // The line from the eye to the barrel's middle, taken down by the dip.
  const float ground = Player::Instance ? Player::Instance->GetTransform().Position().y : 0.0f;
  const float pitch =
      Degrees(
          std::atan2(shot.Barrel->Position().y - ground + kBarrelMiddle - kAimHeight, distance)) -
      kBarrelDip;
  const float width = static_cast<float>(Screen::Width());
  const auto at = [&](float yaw, float up) {
    const Vector2 p = ui.PointerForAim(yaw, up);
    return Vector2{std::clamp(p.x, 1.0f, width - 1.0f), p.y};
  };
  const float spread = Random::Range(0.85f, 1.15f);
  const float duration = Random::Range(0.16f, 0.26f);
  const float after = Random::Range(0.03f, 0.12f);
  switch (shot.Way) {
    case BarrelWay::Left:
      _gesture.Swipe(at(bearing + kBarrelSweepHalf * spread, pitch),
                     at(bearing - kBarrelSweepHalf * spread, pitch), duration, after);
      break;
    case BarrelWay::Right:
      _gesture.Swipe(at(bearing - kBarrelSweepHalf * spread, pitch),
                     at(bearing + kBarrelSweepHalf * spread, pitch), duration, after);
      break;
    case BarrelWay::Forward: {
      // Sent on ahead by a chop. The hands rise and drop only while they aim above the level,
      // and the barrel waits close in front of the bat, below the level: what sends it is the
      // hands dropping (or rising) faster than they move aside. The bat stays where the last
      // swipe left it, a press anywhere else springs it there at once, and so close in front
      // the barrel fills most of its sweep: the finger presses where it lifted, raises the
      // hands slowly straight up and then chops down across the barrel, steeply.
      const Vector2 lifted = Input::PointerPosition();
      const Vector2 high{lifted.x, at(bearing, kChopFrom).y};
      _gesture.Trace({lifted, high, at(bearing, pitch - kChopBelow)}, {kBarrelRiseLeg, kChopLength},
                     after);
      break;
    }
  }
}

void AutoplayBot::StrikeBack(const GameUI& ui, const Transform& projectile) {
  _strikingBack = true;
  // Swept from the side the bat is on: a press on the other side would spring the bat across
  // the projectile first, too soon and too slow to send it back.
  const float bearing = SightingFrom(MainCamera()->GetTransform(), projectile.Position()).Bearing;
  _swipeFromLeft = Input::PointerPosition().x < ui.PointerForAim(bearing, 0.0f).x;
  SwipeAcross(ui, projectile, 0.0f, kStrikeLength, kStrikeAfter);
}

void AutoplayBot::SwipeAcross(const GameUI& ui, const Transform& body, float aimHeight,
                              float duration, float after) {
  const GroundSighting seen = SightingFrom(MainCamera()->GetTransform(), body.Position());
  const float distance = std::max(seen.Distance, 0.1f);
  const float bearing = seen.Bearing;
  // A big enemy, or one in the air, is aimed at higher than the chest of one on the ground.
  const float ground = Player::Instance ? Player::Instance->GetTransform().Position().y : 0.0f;
  // A flying thing (aimHeight 0) is aimed at where it is: pitch 0 sweeps at chest height.
  const float above = aimHeight > 0.0f
                          ? (body.Position().y - ground) + aimHeight * (body.LocalScale().y - 1.0f)
                          : body.Position().y - ground - kAimHeight;
  const float pitch = Degrees(std::atan2(above, distance));

  const float width = static_cast<float>(Screen::Width());
  const float jitter = Random::Range(-0.01f, 0.01f) * static_cast<float>(Screen::Height());
  const auto at = [&](float yaw) {
    const Vector2 p = ui.PointerForAim(yaw, pitch);
    return Vector2{std::clamp(p.x, 1.0f, width - 1.0f), p.y + jitter};
  };
  const float side = _swipeFromLeft ? -1.0f : 1.0f;
  const float half = kSweepHalf * Random::Range(0.85f, 1.15f);
  _gesture.Swipe(at(bearing + side * half), at(bearing - side * half), duration, after);
  _swipeFromLeft = !_swipeFromLeft;
}

bool AutoplayBot::TapWhenSettled(const GameObject* button, float patience, bool mayTap) {
  if (!Shown(button)) return false;
  if (button != _settling.Get()) {
    _settling = Ref<const GameObject>(button);
    _settledSince = -1.0f;
  }
  const int width = Screen::Width();
  const int height = Screen::Height();
  const std::optional<UiRect> rect = UiLayout::ScreenRect(*button, width, height);
  if (!rect) return false;
  const Vector2 centre = rect->Center();
  const Vector2 moved = centre - _settledCentre;
  if (_settledSince < 0.0f || moved.x * moved.x + moved.y * moved.y > 4.0f) {
    _settledCentre = centre;
    _settledSince = _clock;
    return false;
  }
  const bool onScreen = centre.x > 0.0f && centre.y > 0.0f &&
                        centre.x < static_cast<float>(width) &&
                        centre.y < static_cast<float>(height);
  if (!onScreen || _clock - _settledSince < kSettleTime || _clock - _sightSince < patience ||
      !mayTap)
    return false;
  const Vector2 jitter{rect->Size.x * Random::Range(-0.2f, 0.2f),
                       rect->Size.y * Random::Range(-0.2f, 0.2f)};
  _gesture.Tap(centre + jitter, 0.0f);
  return true;
}

void AutoplayBot::FinishRun() {
  _quitAfterClaim = false;
  Application::RecordEvent("autoplayDone",
                           {{"won", std::int64_t{LevelsWon}}, {"lost", std::int64_t{LevelsLost}}});
  Application::Quit();
}

}  // namespace klonkeroo
