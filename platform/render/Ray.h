#pragma once
// The camera's rays are the physics queries' rays: one type, so a ray from
// ScreenPointToRay goes straight into a raycast.

#include "platform/physics/Ray.h"
