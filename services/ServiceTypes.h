#pragma once
// Registers the rating pop-up, the enemy-skin offer, the swipe hint and the loading bar with the
// type registry; safe to call more than once.

namespace klonkeroo {

void RegisterServiceTypes();

}  // namespace klonkeroo
