#pragma once
// The bot at the skin shop. On the start screen, once its saved money reaches what the shop last
// asked for a skin (or before it has ever looked), it opens the shop, buys a skin on every tab
// whose buy button takes its money (waiting for each draw to land), and closes the shop again,
// once per level. What it paid goes into the run's record as an "autoplayShop" event (`paid`),
// so a run's money can still be checked against its record.

#include <cstdint>

#include "platform/objects/Object.h"

namespace klonkeroo {

class GameObject;
class GameUI;

class ShopVisit {
 public:
  // The button to press now on the start screen, or null when the shop has nothing to do (the
  // bot starts the level). `clock` is the bot's real seconds.
  const GameObject* Answer(const GameUI& ui, float clock);
  // The answer has been pressed.
  void Pressed(const GameObject& button, float clock);
  // In the middle of a visit: the level is not to be started yet.
  bool Busy() const {
    return _stage == Stage::Opening || _stage == Stage::Shopping || _stage == Stage::Leaving;
  }
  // A new level's scene: one visit each.
  void NewScene();
  // What the visit on this level's start screen paid (0 before it or without one).
  std::int32_t Paid() const { return _paid; }

 private:
  enum class Stage { Closed, Opening, Shopping, Leaving, Done };

  Stage _stage = Stage::Closed;
  std::int32_t _price = -1;  // what the shop last asked, -1 before the first look
  std::int32_t _tab = 0;     // the tab being shopped
  std::int32_t _moneyAtOpen = 0;
  std::int32_t _paid = 0;
  float _waitUntil = 0.0f;  // a draw being shown, or a tab sliding in
};

}  // namespace klonkeroo
