/*
 * Maps sprite names to GL textures and owns the textures. Find generates and uploads a picture on
 * first use, while Adopt stores one drawn elsewhere under its name.
 */
#include "platform/render/gl/SpriteTextures.h"

#include "platform/engine/Debug.h"
#include "platform/render/ModelSprite.h"
#include "platform/render/SpriteGenerator.h"
#include "platform/render/SpriteMipmaps.h"

namespace klonkeroo::gl {

SpriteTextures::~SpriteTextures() {
  for (auto& [name, sprite] : _textures) {
    if (sprite.Texture != 0) glDeleteTextures(1, &sprite.Texture);
  }
}

const SpriteTexture* SpriteTextures::Find(std::string_view name) {
  if (auto found = _textures.find(name); found != _textures.end()) {
    return found->second.Texture != 0 ? &found->second : nullptr;
  }
  // Returns before an entry is made, so Find starts to succeed once Adopt has stored the picture.
  if (ModelSprite::Is(name)) return nullptr;  // drawn by ModelIcons, not generated
  // The entry is made before generating. If that fails, it stays with Texture 0, and later calls
  // return null without another attempt or message.
  SpriteTexture& sprite = _textures[std::string(name)];
  const std::optional<SpritePicture> picture = SpriteGenerator::Generate(name);
  if (!picture) {
    Debug::EngineError("no sprite named '" + std::string(name) + "'; drawn as flat colour");
    return nullptr;
  }
  sprite.Width = picture->Width;
  sprite.Height = picture->Height;
  sprite.Border = picture->Border;
  glGenTextures(1, &sprite.Texture);
  glBindTexture(GL_TEXTURE_2D, sprite.Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->Width, picture->Height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, picture->Rgba.data());
  // UI sprites are mostly drawn smaller than generated: mipmaps keep their edges smooth.
  GLint level = 0;
  for (const SpritePicture& smaller : SpriteMipmaps(*picture)) {
    glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.Width, smaller.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, smaller.Rgba.data());
  }
  // This filter needs a complete chain of levels down to 1x1; with one missing, the texture would
  // count as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Map nodes do not move, so the pointer stays good as more sprites are added.
  return &sprite;
}

void SpriteTextures::Adopt(std::string_view name, const SpriteTexture& picture) {
  SpriteTexture& sprite = _textures[std::string(name)];
  // Adopting the same texture again, perhaps with a new size, must not delete it.
  if (sprite.Texture != 0 && sprite.Texture != picture.Texture)
    glDeleteTextures(1, &sprite.Texture);
  sprite = picture;
}

}  // namespace klonkeroo::gl
