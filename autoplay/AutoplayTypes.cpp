/*
 * Enters two component types in the process-wide type registry, each with its members bound by
 * name.
 */
#include "autoplay/AutoplayTypes.h"

#include "autoplay/AutoplayBot.h"
#include "autoplay/PlayStateFile.h"
#include "platform/scenes/TypeRegistry.h"

namespace klonkeroo {

void RegisterAutoplayTypes() {
  TypeRegistry& registry = TypeRegistry::Global();
  // The bot's entry stands for both types, so a repeat call registers neither again.
  if (registry.Contains("AutoplayBot")) return;
  registry.Register<AutoplayBot>("AutoplayBot")
      .Field("LevelsToPlay", &AutoplayBot::LevelsToPlay)
      .State("LevelsWon", &AutoplayBot::LevelsWon)
      .State("LevelsLost", &AutoplayBot::LevelsLost);
  registry.Register<PlayStateFile>("PlayStateFile").Field("Path", &PlayStateFile::Path);
}

}  // namespace klonkeroo
