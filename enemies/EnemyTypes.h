#pragma once
// Registers the enemy components and their enums once.

namespace klonkeroo {

void RegisterEnemyTypes();

}  // namespace klonkeroo
