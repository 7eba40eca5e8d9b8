#pragma once
// The game ships no image files: every sprite is drawn here once, on the CPU, from its name.
//
// Names:
//   "rounded:R"  a rounded rectangle, corner radius R canvas units (1..256); 9-sliced, so it
//                stretches to any rectangle and keeps its corners round and R units wide
//   "circle"     a disc filling its rectangle
//   "ring:W"     a circle outline W percent of the diameter thick (1..50)
//   "glow"       a soft radial falloff, opaque at the centre, clear at the edge
//   "gradient"   vertical: full brightness at the top to 55 % at the bottom, opaque
//   "icon:coin", "icon:key", "icon:lock", "icon:star", "icon:sound", "icon:sound-off",
//   "icon:vibrate", "icon:vibrate-off", "icon:play", "icon:retry", "icon:bat", "icon:hand",
//   "icon:trail", "icon:back"
//                simple anti-aliased pictograms on a square ("-off": struck through); the
//                coin is shaded (rim, face, struck star) so a gold tint gives it depth
//   "NAME#RRGGBB" any of the above in that colour instead of white (the image's colour still
//                tints it)
// Any other name is not a sprite.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/render/SpritePicture.h"

namespace klonkeroo {

class SpriteGenerator {
 public:
  // The picture for `name`, or nothing when the name is not in the list above.
  static std::optional<SpritePicture> Generate(std::string_view name);
  // The icon names, for tools and tests that show every icon.
  static const std::vector<std::string_view>& IconNames();
};

}  // namespace klonkeroo
