#pragma once
// Model sprites (ModelSprite.h) drawn into textures: before a frame's UI, every model sprite
// that an image on screen shows and that has no picture yet is drawn once into its own
// texture, which then serves as that sprite for the renderer's life.

#include <set>
#include <string>

#include "platform/render/gl/SceneGather.h"
#include "platform/render/gl/SpriteTextures.h"
#include "platform/window/GlApi.h"

namespace klonkeroo {
class World;
}

namespace klonkeroo::gl {

class ModelIcons {
 public:
  static constexpr int kSize = 256;  // texels a side

  // Draws the missing pictures with `meshProgram` and hands them to `sprites`. Leaves the
  // framebuffer, viewport and program for the caller to set.
  void Prepare(const World& world, MeshBatches& meshes, GLuint meshProgram,
               SpriteTextures& sprites);
  // Pictures drawn so far.
  int Rendered() const { return _rendered; }

 private:
  bool Render(const std::string& name, MeshBatches& meshes, GLuint meshProgram,
              SpriteTexture& picture);
  std::set<std::string, std::less<>> _done;  // drawn, or found broken and reported
  int _rendered = 0;
};

}  // namespace klonkeroo::gl
