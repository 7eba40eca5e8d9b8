#include "core/GameTypes.h"

#include "autoplay/AutoplayTypes.h"
#include "core/CoreTypes.h"
#include "enemies/EnemyTypes.h"
#include "platform/session/PlatformTypes.h"
#include "player/PlayerTypes.h"
#include "props/PropTypes.h"
#include "screens/ScreenTypes.h"
#include "services/SoundTypes.h"

namespace klonkeroo {

void RegisterGameTypes() {
  RegisterPlatformTypes();  // game types refer to engine types, so those come first
  RegisterSoundTypes();
  RegisterEnemyTypes();
  RegisterPropTypes();
  RegisterCoreTypes();
  RegisterPlayerTypes();
  RegisterScreenTypes();
  RegisterAutoplayTypes();
}

}  // namespace klonkeroo
