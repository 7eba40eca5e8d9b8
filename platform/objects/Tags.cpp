/*
 * Holds the project's tag names and its layer names, the layers addressed by index. Tags grow
 * without duplicates from the single starting one, while layer slots are fixed in number and an
 * index outside them is ignored or answered with an empty name.
 */
#include "platform/objects/Tags.h"

#include <algorithm>

namespace klonkeroo {

Tags::Tags() : _tags{"Untagged"} {
  _layers[0] = "Default";
  _layers[1] = "TransparentFX";
  _layers[2] = "Ignore Raycast";
  _layers[4] = "Water";
  _layers[5] = "UI";
}

bool Tags::IsKnownTag(std::string_view tag) const {
  return std::find(_tags.begin(), _tags.end(), tag) != _tags.end();
}

void Tags::AddTag(std::string tag) {
  if (!IsKnownTag(tag)) _tags.push_back(std::move(tag));
}

int Tags::NameToLayer(std::string_view name) const {
  // Unnamed layers such as 3 hold empty names, so without this an empty query would match one.
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    if (_layers[i] == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Tags::LayerToName(int layer) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return kNone;
  return _layers[static_cast<std::size_t>(layer)];
}

void Tags::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < static_cast<int>(_layers.size())) {
    _layers[static_cast<std::size_t>(layer)] = std::move(name);
  }
}

}  // namespace klonkeroo
