#include "app/GameTypes.h"

#include "platform/session/PlatformTypes.h"
#include "services/SoundTypes.h"

namespace klonkeroo {

void RegisterGameTypes() {
  RegisterPlatformTypes();  // game types refer to engine types, so those come first
  RegisterSoundTypes();
}

}  // namespace klonkeroo
