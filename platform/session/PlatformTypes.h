#pragma once
// Registers every component type the engine layer offers (UI, rendering, camera, animation,
// physics, path, audio), so scene files can use them and reports show them. Idempotent.

namespace klonkeroo {

void RegisterPlatformTypes();

}  // namespace klonkeroo
