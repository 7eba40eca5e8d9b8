#pragma once
// Registers the rage offer, the start booster panel and the bonus mini-game with the type
// registry; safe to call more than once.

namespace klonkeroo {

void RegisterPopupTypes();

}  // namespace klonkeroo
