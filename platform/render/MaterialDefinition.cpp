/*
 * On waking, finds or creates the material named by its string and overwrites four of its colours;
 * an empty name is reported and changes nothing.
 */
#include "platform/render/MaterialDefinition.h"

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/objects/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace klonkeroo {

void MaterialDefinition::Awake() {
  if (Material.empty()) {
    Debug::EngineError("material definition on '" + GetGameObject().Path() + "' names no material");
    return;
  }
  // This pointer is local, so the material outlives the call only if something else holds it.
  std::shared_ptr<klonkeroo::Material> material = klonkeroo::Material::Find(Material);
  if (!material) material = klonkeroo::Material::Named(Material);
  material->SetColor(Color);
  material->SetColor("_EmissionColor", EmissionColor);
  material->SetColor(RenderSettings::kSkyTop, TopColor);
  material->SetColor(RenderSettings::kSkyBottom, BottomColor);
}

}  // namespace klonkeroo
