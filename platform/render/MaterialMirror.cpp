#include "platform/render/MaterialMirror.h"

#include "platform/render/Renderer.h"

namespace klonkeroo {

void MaterialMirror::Start() {
  if (const Renderer* source = Source.Get()) _seen = source->SharedMaterials();
}

void MaterialMirror::LateUpdate() {
  const Renderer* source = Source.Get();
  Renderer* own = GetComponent<Renderer>();
  if (source == nullptr || own == nullptr || own == source || source->SharedMaterials() == _seen) return;
  _seen = source->SharedMaterials();
  own->SetSharedMaterials(_seen);
}

}  // namespace klonkeroo
