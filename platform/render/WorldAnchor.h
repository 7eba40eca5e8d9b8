#pragma once
// Keeps a UI element over a point of the world: each LateUpdate, once the frame's movement is
// done, the target's position plus Offset is seen through the main camera and the element's
// pivot is put on that spot of its canvas (its RectTransform's AnchoredPosition is moved). A
// health bar panel on the level's canvas floats over an enemy's head this way.
//
// A point behind the camera would show mirrored, so with HideBehindCamera the element is scaled
// to zero meanwhile and gets its scale back when the point comes into view. Put the anchor on
// a holder above elements that animate their own scale. Without a target (or once it is
// destroyed), a main camera or a canvas above it, the element stays where it is.
//
// The element keeps its size on the screen however far the point is, so the bars of enemies
// further down the road would pile up over the nearest one: with HideFartherThan above zero the
// element is hidden the same way while the point is more than that many metres from the camera.
//
// Lives with the camera math rather than in platform/ui because the UI layer does not see the
// camera.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace klonkeroo {

class WorldAnchor : public Component {
 public:
  Ref<Transform> Target;
  // Added to the target's world position, in world units.
  Vector3 Offset;
  bool HideBehindCamera = true;
  // In metres from the camera; zero or less: shown at any distance.
  float HideFartherThan = 0.0f;

  void LateUpdate() override;

  bool HiddenBehindCamera() const { return _hidden && !_farAway; }
  bool HiddenFarAway() const { return _hidden && _farAway; }

 private:
  friend void RegisterRenderTypes();

  void Hide(bool farAway);
  void Reveal();

  bool _hidden = false;
  // Why it is hidden: too far off rather than behind the camera.
  bool _farAway = false;
  // The element's own scale from before it was hidden.
  Vector3 _shownScale = Vector3::One();
};

}  // namespace klonkeroo
