/*
 * Moves each line into camera space, drops or cuts it at the near plane, and projects what remains
 * to window pixels.
 */
#include "platform/devtools/LineProjection.h"

namespace klonkeroo {

std::vector<ScreenLine> ProjectLines(const CameraView& view, const std::vector<DebugLine>& lines) {
  std::vector<ScreenLine> out;
  out.reserve(lines.size());
  const Quaternion toCamera = view.Rotation.Inverse();
  const float height = static_cast<float>(view.ScreenHeight);
  for (const DebugLine& line : lines) {
    Vector3 a = toCamera * (line.From - view.Position);
    Vector3 b = toCamera * (line.To - view.Position);
    const float near = view.Near;
    if (a.z < near && b.z < near) continue;
    // Cut at the near plane: a point behind the camera has no place on the screen.
    if (a.z < near) a = a + (b - a) * ((near - a.z) / (b.z - a.z));
    // At most one end is cut, so the divisor is not zero. With near 0.1, a.z 1.1 and b.z -0.9, b
    // moves 1.0/2.0, half way to a.
    if (b.z < near) b = b + (a - b) * ((near - b.z) / (a.z - b.z));
    const Vector3 sa = view.WorldToScreenPoint(view.Position + view.Rotation * a);
    const Vector3 sb = view.WorldToScreenPoint(view.Position + view.Rotation * b);
    out.push_back({sa.x, height - sa.y, sb.x, height - sb.y, line.Tint});
  }
  return out;
}

}  // namespace klonkeroo
