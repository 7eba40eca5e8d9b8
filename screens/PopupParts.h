#pragma once
// Small helpers the pop-ups share: showing an element of any kind, a label with its shadow, and
// the one slide every screen uses.

#include <string>

#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/ui/Text.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo::popup {

template <class T>
void Show(const Ref<T>& element, bool shown) {
  if (T* e = element.Get()) e->GetGameObject().SetActive(shown);
}

template <>
inline void Show(const Ref<GameObject>& element, bool shown) {
  if (GameObject* e = element.Get()) e->SetActive(shown);
}

// Where an element stands now, or the origin when the scene left it out.
inline Vector3 HomeOf(const Ref<Transform>& element) {
  const Transform* t = element.Get();
  return t != nullptr ? t->LocalPosition() : Vector3{};
}

inline void Place(const Ref<Transform>& element, Vector3 at) {
  if (Transform* t = element.Get()) t->SetLocalPosition(at);
}

// The host runs the slide, so it ends with the host's object.
inline void Slide(Component& host, const Ref<Transform>& element, Vector3 to, float time) {
  if (element) host.StartRoutine(LerpFunctions::LocalSmoothMovement(element, to, time));
}

// The label's first child repeats the text, a shade behind it.
inline void SetLabelWithShadow(Text* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  if (Transform* shadow = label->GetTransform().GetChild(0)) {
    if (Text* shade = shadow->GetGameObject().GetComponent<Text>()) shade->SetText(text);
  }
}

inline void SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

}  // namespace klonkeroo::popup
