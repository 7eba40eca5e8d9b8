#include "platform/render/gl/ModelIcons.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/World.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4.h"
#include "platform/render/ModelSprite.h"
#include "platform/ui/Image.h"

namespace klonkeroo::gl {
namespace {

// As the player holds the bat (the rig turns bats and hands this way), seen from the front.
const Quaternion kPose = Quaternion::Euler(40.0f, 0.0f, 20.0f);
constexpr float kMargin = 1.12f;         // room round the model
constexpr float kLong = 1.0f;            // metres: a model taller than this is framed on its top
constexpr float kLongFramedFrom = 0.4f;  // of its height

struct Box {
  Vector3 Min{1e9f, 1e9f, 1e9f};
  Vector3 Max{-1e9f, -1e9f, -1e9f};
  void Add(const Vector3& p) {
    Min = {std::min(Min.x, p.x), std::min(Min.y, p.y), std::min(Min.z, p.z)};
    Max = {std::max(Max.x, p.x), std::max(Max.y, p.y), std::max(Max.z, p.z)};
  }
};

// Looks along +z at the posed model, fitting `framed` into the square with a margin; the depth
// range holds the `whole` model, so nothing in front of the framed part is cut away.
Matrix4 Framing(const Box& framed, const Box& whole) {
  const Vector3 center = (framed.Min + framed.Max) * 0.5f;
  const float half =
      std::max(framed.Max.x - framed.Min.x, framed.Max.y - framed.Min.y) * 0.5f * kMargin;
  const float depth = std::max(whole.Max.z - whole.Min.z, 1e-3f) * 1.1f;
  const float middle = (whole.Min.z + whole.Max.z) * 0.5f;
  Matrix4 m;
  m.At(0, 0) = 1.0f / half;
  m.At(0, 3) = -center.x / half;
  m.At(1, 1) = 1.0f / half;
  m.At(1, 3) = -center.y / half;
  // Nearer (smaller z) is smaller depth, as the scene's own pass has it.
  m.At(2, 2) = 2.0f / depth;
  m.At(2, 3) = -2.0f * middle / depth;
  return m;
}

// "#RRGGBB" as a colour; nothing for anything else.
std::optional<Color> HexColor(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  float channels[3] = {};
  for (int c = 0; c < 3; ++c) {
    int value = 0;
    for (int d = 0; d < 2; ++d) {
      const char h = text[static_cast<std::size_t>(1 + 2 * c + d)];
      const int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[c] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], 1.0f};
}

MeshInstance PosedInstance(const Material* material, const std::optional<Color>& glowing) {
  MeshInstance instance{};
  instance.Model = Matrix4::TRS(Vector3::Zero(), kPose, Vector3::One()).M;
  const Vector3 axes[3] = {kPose * Vector3::Right(), kPose * Vector3::Up(),
                           kPose * Vector3::Forward()};
  for (int c = 0; c < 3; ++c) {
    instance.Normal[c * 3 + 0] = axes[c].x;
    instance.Normal[c * 3 + 1] = axes[c].y;
    instance.Normal[c * 3 + 2] = axes[c].z;
  }
  Color color = material != nullptr ? material->GetColor() : Color::White();
  Color glow = material != nullptr ? material->GetColor("_EmissionColor") : Color::Black();
  if (glowing) {
    // A light of that colour (a trail): mostly its own glow, a little shading.
    color = Color{glowing->r * 0.4f, glowing->g * 0.4f, glowing->b * 0.4f, 1.0f};
    glow = Color{glowing->r * 0.65f, glowing->g * 0.65f, glowing->b * 0.65f, 1.0f};
  }
  instance.Color = {color.r, color.g, color.b, 1.0f};
  instance.Emission = {glow.r, glow.g, glow.b, 1.0f};
  return instance;
}

}  // namespace

void ModelIcons::Prepare(const World& world, MeshBatches& meshes, GLuint meshProgram,
                         SpriteTextures& sprites) {
  for (GameObject* object : world.Objects()) {
    if (!object->ActiveInHierarchy()) continue;
    const Image* image = object->GetComponent<Image>();
    if (image == nullptr || !image->Enabled() || !ModelSprite::Is(image->Sprite.Name())) continue;
    const std::string& name = image->Sprite.Name();
    if (_done.count(name) != 0) continue;
    _done.insert(name);
    SpriteTexture picture;
    if (Render(name, meshes, meshProgram, picture)) sprites.Adopt(name, picture);
  }
}

bool ModelIcons::Render(const std::string& name, MeshBatches& meshes, GLuint meshProgram,
                        SpriteTexture& picture) {
  const std::optional<std::vector<ModelPart>> parts = ModelSprite::Parse(name);
  if (!parts) {
    Debug::EngineError("sprite '" + name +
                       "' is not MESH/MATERIAL parts joined by '+'; drawn as flat colour");
    return false;
  }
  std::vector<MeshData> built;
  Box unposed;
  for (const ModelPart& part : *parts) {
    std::optional<MeshData> mesh = ProceduralMeshes::Build(part.Mesh);
    if (BatchFor(meshes, part.Mesh) == nullptr || !mesh) {
      Debug::EngineError("sprite '" + name + "' names no mesh '" + part.Mesh +
                         "'; drawn as flat colour");
      return false;
    }
    for (const MeshVertex& v : mesh->Vertices) unposed.Add(v.Position);
    built.push_back(std::move(*mesh));
  }
  // A long model (a bat) is framed on its upper part, the barrel, where the skins differ: whole,
  // it would be a thin line on a small button.
  const float tall = unposed.Max.y - unposed.Min.y;
  const float framedFrom = tall > kLong ? unposed.Min.y + kLongFramedFrom * tall : unposed.Min.y;
  Box framed, whole;
  for (const MeshData& mesh : built) {
    for (const MeshVertex& v : mesh.Vertices) {
      whole.Add(kPose * v.Position);
      if (v.Position.y >= framedFrom) framed.Add(kPose * v.Position);
    }
  }

  picture.Width = picture.Height = kSize;
  glGenTextures(1, &picture.Texture);
  glBindTexture(GL_TEXTURE_2D, picture.Texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  GLuint depth = 0, framebuffer = 0;
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture.Texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  glViewport(0, 0, kSize, kSize);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);  // clear round the model, so the button shows through
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glUseProgram(meshProgram);
  const Matrix4 framing = Framing(framed, whole);
  glUniformMatrix4fv(glGetUniformLocation(meshProgram, "uViewProjection"), 1, GL_FALSE,
                     framing.M.data());
  glUniform3f(glGetUniformLocation(meshProgram, "uCameraPosition"), 0.0f, 0.0f, -10.0f);
  const Vector3 light =
      Vector3{0.45f, -0.55f, 0.7f}.Normalized();  // from the upper left, behind the viewer
  glUniform3f(glGetUniformLocation(meshProgram, "uLightDirection"), light.x, light.y, light.z);
  glUniform3f(glGetUniformLocation(meshProgram, "uLightColor"), 0.62f, 0.62f, 0.6f);
  glUniform3f(glGetUniformLocation(meshProgram, "uAmbient"), 0.4f, 0.4f, 0.43f);
  glUniform1i(glGetUniformLocation(meshProgram, "uFog"), 0);
  for (const ModelPart& part : *parts) {
    const std::shared_ptr<Material> material = Material::Find(part.Material);
    MeshBatch& batch = *BatchFor(meshes, part.Mesh);
    batch.Instances().push_back(PosedInstance(material.get(), HexColor(part.Material)));
    batch.Draw();
  }

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depth);
  glBindTexture(GL_TEXTURE_2D, picture.Texture);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  ++_rendered;
  return true;
}

}  // namespace klonkeroo::gl
