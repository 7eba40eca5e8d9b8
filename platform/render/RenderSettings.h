#pragma once
// How a scene looks around its objects: ambient light, linear distance fog and the sky. The sky
// material is a vertical gradient from "_BottomColor" at the bottom of the screen to
// "_TopColor" at the top (its main colour when a property is missing). The first enabled
// settings of the running scenes apply; with none the frame has a plain grey sky, no fog.

#include <memory>

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/render/Material.h"

namespace klonkeroo {

class RenderSettings : public Component {
 public:
  klonkeroo::Color AmbientColor{0.3f, 0.3f, 0.3f, 1.0f};
  bool Fog = false;
  klonkeroo::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Distances from the camera, in metres, where fog starts and where it hides everything.
  float FogStartDistance = 20.0f;
  float FogEndDistance = 100.0f;
  std::shared_ptr<Material> Skybox;

  static constexpr const char* kSkyTop = "_TopColor";
  static constexpr const char* kSkyBottom = "_BottomColor";
};

}  // namespace klonkeroo
