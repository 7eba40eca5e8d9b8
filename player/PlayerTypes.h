#pragma once
// Registers the player rig and the path zones once.

namespace klonkeroo {

void RegisterPlayerTypes();

}  // namespace klonkeroo
