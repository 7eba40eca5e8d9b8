#pragma once

namespace klonkeroo {

// Registers the attract mode's bot, which the command line puts into a run by its name.
void RegisterAutoplayTypes();

}  // namespace klonkeroo
