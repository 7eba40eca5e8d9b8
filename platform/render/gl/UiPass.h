#pragma once
// The UI over the scene: every canvas's images (generated sprites, tinted and filled), raw
// images and labels in the layout's draw order, each canvas clipped to its screen area (the
// letterbox bars stay clear).

#include <vector>

#include "platform/render/gl/QuadBatch.h"
#include "platform/ui/UiElement.h"

namespace klonkeroo {
class World;
}

namespace klonkeroo::gl {

class FontAtlas;
class SpriteTextures;

class UiPass {
 public:
  // Lays the frame's UI out once; both Draw calls of the frame use it.
  void Prepare(const World& world, int width, int height);
  // With the quad program bound, its transform uniform at `transformLocation` and its sprite
  // sampler on texture unit 1; `font` may be null (labels are then skipped). The draw calls made.
  // Only the canvases whose BehindEffects is `behindEffects`: those are drawn with the world,
  // before its particles, the others over everything.
  int Draw(int width, int height, const FontAtlas* font, SpriteTextures& sprites,
           GLint transformLocation, bool behindEffects);

 private:
  QuadBatch _quads;
  std::vector<UiElement> _list;
};

}  // namespace klonkeroo::gl
