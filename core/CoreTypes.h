#pragma once
// Registers the game-flow components (global game manager, level controller) once.

namespace klonkeroo {

void RegisterCoreTypes();

}  // namespace klonkeroo
