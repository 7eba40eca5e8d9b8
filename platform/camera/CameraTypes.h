#pragma once
// Registers the virtual camera's components with the type registry; safe to call more than once.

namespace klonkeroo {

void RegisterCameraTypes();

}  // namespace klonkeroo
