// Colour routines: a UI image's whole colour, and the colour of a mesh's own material.

#include "platform/objects/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "tween/LerpFunctions.h"
#include "tween/TweenShapes.h"

namespace klonkeroo {

using tween::Exists;
using tween::LinearTo;
using tween::Tween;
using tween::TweenEnd;

namespace {

// The own material of the renderer on `obj`, looked up anew at every step: the renderer or the
// object may be gone by then.
template <class MeshKind>
Material* OwnMaterial(const Ref<GameObject>& obj) {
  if (!obj) return nullptr;
  MeshKind* renderer = obj->GetComponent<MeshKind>();
  return renderer != nullptr ? renderer->GetMaterial() : nullptr;
}

// The material's colour linear to `to`; the emission glows in the same colour, so a flash
// lights the mesh rather than only tinting it.
template <class MeshKind>
Routine MaterialColorTo(Ref<GameObject> obj, Color to, float time) {
  return Tween([obj] { return OwnMaterial<MeshKind>(obj) != nullptr; },
               [obj] { return OwnMaterial<MeshKind>(obj)->GetColor(); }, LinearTo(to),
               [obj](const Color& color) {
                 Material* material = OwnMaterial<MeshKind>(obj);
                 material->SetColor(color);
                 material->SetColor("_EmissionColor", color);
               },
               time, TweenEnd::Linger);
}

}  // namespace

Routine LerpFunctions::ColorToColor(Ref<Image> s, Color from, Color to, float time, float delay) {
  co_await WaitForSeconds(delay);
  co_await Tween(
      Exists(s), [from] { return from; }, LinearTo(to), [s](const Color& c) { s->Color = c; }, time,
      TweenEnd::Linger);
}

Routine LerpFunctions::ChangeMaterialColor(Ref<GameObject> obj, Color to, float time) {
  return MaterialColorTo<SkinnedMeshRenderer>(obj, to, time);
}

Routine LerpFunctions::ChangeMaterialMeshColor(Ref<GameObject> obj, Color to, float time) {
  return MaterialColorTo<MeshRenderer>(obj, to, time);
}

}  // namespace klonkeroo
