#pragma once
// Registers the enemies' health bar components once; safe to call more than once.

namespace klonkeroo {

void RegisterHealthbarTypes();

}  // namespace klonkeroo
