#pragma once
// Registers the screen components once.

namespace klonkeroo {

void RegisterScreenTypes();

}  // namespace klonkeroo
