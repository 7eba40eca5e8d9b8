/*
 * On Awake the zone stores itself in the static Instance, replacing any earlier one.
 */
#include "props/FinishZone.h"

namespace klonkeroo {

void FinishZone::Awake() {
  Instance = this;
}

}  // namespace klonkeroo
