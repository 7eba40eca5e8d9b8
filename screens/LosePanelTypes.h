#pragma once

namespace klonkeroo {

// Registers LosePanel with its scene references, state and button operations, once.
void RegisterLosePanelTypes();

}  // namespace klonkeroo
