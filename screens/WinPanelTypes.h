#pragma once
// Registers the win screen's component once; calling it again does nothing.

namespace klonkeroo {

void RegisterWinPanelTypes();

}  // namespace klonkeroo
