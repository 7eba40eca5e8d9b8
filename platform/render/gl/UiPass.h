#pragma once
// The UI over the scene: every canvas's images, raw images and labels in the layout's draw
// order, each canvas clipped to its screen area (the letterbox bars stay clear).

#include "platform/render/gl/QuadBatch.h"

namespace klonkeroo {
class World;
}

namespace klonkeroo::gl {

class FontAtlas;

class UiPass {
 public:
  // With the quad program bound and its transform uniform at `transformLocation`; `font` may
  // be null (labels are then skipped). The draw calls made.
  int Draw(const World& world, int width, int height, const FontAtlas* font, GLint transformLocation);

 private:
  QuadBatch _quads;
};

}  // namespace klonkeroo::gl
