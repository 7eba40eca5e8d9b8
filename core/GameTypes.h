#pragma once
// Registers every component type of the game itself (one call per subsystem folder).

namespace klonkeroo {

void RegisterGameTypes();

}  // namespace klonkeroo
