#pragma once
// Draws the object's static mesh with its materials.

#include "platform/render/Renderer.h"

namespace klonkeroo {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
};

}  // namespace klonkeroo
