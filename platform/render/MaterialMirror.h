#pragma once
// A figure drawn as several primitives follows its main part's change of look: when the
// materials of Source change (a body turning the death colour), the renderer on this object
// takes them too. Until then each part keeps its own materials (face, shirt, trousers).
// Source tells its mirrors when it changes, so a crowd of figures costs nothing per frame.

#include <memory>
#include <vector>

#include "platform/objects/Component.h"

namespace klonkeroo {

class Material;
class Renderer;

class MaterialMirror : public Component {
 public:
  Ref<Renderer> Source;

  void Start() override;
  void OnEnable() override;
  // Called by Source when its materials change.
  void SourceChanged();

 private:
  void Follow();
  bool _watching = false;
  std::vector<std::shared_ptr<Material>> _seen;
};

}  // namespace klonkeroo
