#pragma once
// Registers the rendering components with the type registry; safe to call more than once.
// The sprite renderer's picture is a UI Sprite, so this registers the UI types too.

namespace klonkeroo {

void RegisterRenderTypes();

}  // namespace klonkeroo
