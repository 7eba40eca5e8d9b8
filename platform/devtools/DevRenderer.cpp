/*
 * Draws through the wrapped renderer, from the flyer's pose only when it is active and a main
 * camera exists.
 */
#include "platform/devtools/DevRenderer.h"

#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"

namespace klonkeroo {

void DevRenderer::Render() {
  Camera* camera = _tools.Flyer().Active() ? MainCamera(_tools.GetEngine().GetWorld()) : nullptr;
  if (camera == nullptr) {
    _inner.Render();
    return;
  }
  Transform& transform = camera->GetGameObject().GetTransform();
  // The flyer's pose is set in world space; saving the local one lets it go back without
  // converting through a parent.
  const Vector3 position = transform.LocalPosition();
  const Quaternion rotation = transform.LocalRotation();
  transform.SetPosition(_tools.Flyer().Position());
  transform.SetRotation(_tools.Flyer().Rotation());
  _inner.Render();
  transform.SetLocalPosition(position);
  transform.SetLocalRotation(rotation);
}

}  // namespace klonkeroo
