#pragma once
// Registers the path components with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterPathTypes();

}  // namespace klonkeroo
