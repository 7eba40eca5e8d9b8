#pragma once
// World-space debug lines onto the screen of a camera, cut where they pass behind its near
// plane, in window pixels with the origin at the top-left (as overlays draw).

#include <vector>

#include "platform/physics/PhysicsDebugLines.h"
#include "platform/render/CameraMath.h"

namespace klonkeroo {

struct ScreenLine {
  float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  Color Tint;
};

std::vector<ScreenLine> ProjectLines(const CameraView& view, const std::vector<DebugLine>& lines);

}  // namespace klonkeroo
