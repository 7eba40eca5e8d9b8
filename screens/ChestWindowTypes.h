#pragma once

namespace klonkeroo {

// Registers the chest room for scene files and the report; safe to call more than once.
void RegisterChestWindowTypes();

}  // namespace klonkeroo
