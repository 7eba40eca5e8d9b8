#pragma once

namespace klonkeroo {

// Registers the skin shop for scene files and the report; safe to call more than once.
void RegisterShopManagerTypes();

}  // namespace klonkeroo
