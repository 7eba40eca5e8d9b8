/*
 * Keeps the material slots in _materials and, in _instances, the copies this renderer made for
 * itself. Ownership is decided by comparing the two, and each method that changes a slot ends by
 * telling the mirrors.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <utility>

#include "platform/render/MaterialMirror.h"

namespace klonkeroo {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  _materials = std::move(materials);
  // Even a copy handed back in the new list counts as shared from here on, so the next GetMaterial
  // copies it again.
  _instances.clear();
  TellMirrors();
}

Color Renderer::DrawnColor() const {
  const Material* material = SharedMaterial().get();
  const Color own = material != nullptr ? material->GetColor() : Color::White();
  const Color pulled = Color::Lerp(own, Tint, Tint.a);
  // The material's alpha is kept, so a tint never changes how see-through the figure is.
  return {pulled.r, pulled.g, pulled.b, own.a};
}

Color Renderer::DrawnEmission() const {
  const Material* material = SharedMaterial().get();
  const Color own = material != nullptr && material->HasColor("_EmissionColor")
                        ? material->GetColor("_EmissionColor")
                        : Color::Clear();
  // Half as far as the colour, so a flash keeps some of the light's shading on the figure.
  const Color pulled = Color::Lerp(own, Color{Tint.r, Tint.g, Tint.b, own.a}, Tint.a * 0.5f);
  return {pulled.r, pulled.g, pulled.b, own.a};
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
  return _materials.empty() ? nullptr : _materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
  } else {
    _materials.front() = std::move(material);
  }
  // Forgets copies that no slot holds any more; one still used in another slot stays owned.
  std::erase_if(_instances, [this](const auto& own) {
    return std::find(_materials.begin(), _materials.end(), own) == _materials.end();
  });
  TellMirrors();
}

Material* Renderer::GetMaterial(std::size_t index) {
  if (index >= _materials.size() || !_materials[index]) return nullptr;
  if (!OwnsMaterial(index)) {
    // Only this slot changes; another slot with the same shared material keeps it.
    _materials[index] = Material::Instance(*_materials[index]);
    _instances.push_back(_materials[index]);
    TellMirrors();
  }
  return _materials[index].get();
}

bool Renderer::OwnsMaterial(std::size_t index) const {
  if (index >= _materials.size() || !_materials[index]) return false;
  return std::find(_instances.begin(), _instances.end(), _materials[index]) != _instances.end();
}

void Renderer::AddMirror(MaterialMirror& mirror) {
  _mirrors.emplace_back(&mirror);
}

void Renderer::TellMirrors() {
  std::erase_if(_mirrors,
                [](const Ref<MaterialMirror>& mirror) { return mirror.Get() == nullptr; });
  // A mirror's own renderer may tell its own mirrors in turn; copy so that cannot disturb us.
  const std::vector<Ref<MaterialMirror>> mirrors = _mirrors;
  for (const Ref<MaterialMirror>& mirror : mirrors) {
    // Checked again because a mirror told earlier in the loop may have destroyed this one.
    if (MaterialMirror* m = mirror.Get()) m->SourceChanged();
  }
}

}  // namespace klonkeroo
