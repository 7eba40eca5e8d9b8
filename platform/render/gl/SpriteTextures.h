#pragma once
// Generated sprites as textures: each name is drawn and uploaded the first time it is asked
// for, then kept for the renderer's life. A name that is not a sprite is reported once.

#include <map>
#include <string>
#include <string_view>

#include "platform/window/GlApi.h"

namespace klonkeroo::gl {

struct SpriteTexture {
  GLuint Texture = 0;
  int Width = 0;
  int Height = 0;
  int Border = 0;  // texels kept unstretched at each edge; 0: the whole picture stretches
};

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Null for a name that is not a sprite (drawn as flat colour then). A model sprite is null
  // until its picture is handed over (ModelIcons).
  const SpriteTexture* Find(std::string_view name);
  // Takes a picture drawn elsewhere as the sprite `name`; the texture is deleted with the rest.
  void Adopt(std::string_view name, const SpriteTexture& picture);

 private:
  std::map<std::string, SpriteTexture, std::less<>> _textures;  // Texture 0: not a sprite
};

}  // namespace klonkeroo::gl
