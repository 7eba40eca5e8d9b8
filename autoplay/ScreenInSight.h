#pragma once
// What a player at the screen sees of a level, read through the HUD's public queries: which
// screen is up, and the button that answers a pop-up. The attract mode's bot plays by it and
// the play state file reports it.

#include <string_view>

#include "platform/objects/GameObject.h"

namespace klonkeroo {

class GameUI;

enum class Sight { Nothing, StartScreen, Play, WinScreen, LoseScreen, Offer };

Sight LookAt(const GameUI& ui);
// The button that answers the pop-up in sight (the way out, the bonus claim, or with `takeRage`
// the rage offer's "take it"), or null when none is up.
const GameObject* OfferAnswer(const GameUI& ui, bool takeRage = false);
// The shown button below `root` bound to `operation`, found as a player finds it: by what it does.
const GameObject* ButtonFor(const GameObject* root, std::string_view operation);
const char* SightName(Sight sight);

}  // namespace klonkeroo
