#include "platform/render/MaterialMirror.h"

#include "platform/render/Renderer.h"

namespace klonkeroo {

void MaterialMirror::Start() {
  Renderer* source = Source.Get();
  if (source == nullptr) return;
  _seen = source->SharedMaterials();
  source->AddMirror(*this);
  _watching = true;
}

void MaterialMirror::OnEnable() {
  // A change made while this part was switched off is taken up when it comes back.
  if (_watching) Follow();
}

void MaterialMirror::SourceChanged() {
  if (_watching && IsActiveAndEnabled()) Follow();
}

void MaterialMirror::Follow() {
  const Renderer* source = Source.Get();
  Renderer* own = GetComponent<Renderer>();
  if (source == nullptr || own == nullptr || own == source || source->SharedMaterials() == _seen)
    return;
  _seen = source->SharedMaterials();
  own->SetSharedMaterials(_seen);
}

}  // namespace klonkeroo
