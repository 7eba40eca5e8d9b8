#pragma once
// Registers the prop and pickup components and their enums once.

namespace klonkeroo {

void RegisterPropTypes();

}  // namespace klonkeroo
