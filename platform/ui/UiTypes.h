#pragma once
// Registers the UI components with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterUiTypes();

}  // namespace klonkeroo
