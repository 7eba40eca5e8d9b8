// One-shot routines: wait, act once if the target is still there, end. Even a wait of 0 lasts
// until the next frame, so nothing acts inside the start call.

#include "platform/animation/Animator.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tween/LerpFunctions.h"

namespace klonkeroo {

// The parameters of these routines are taken by value, so the coroutine frame keeps its own copies
// through the wait. A reference parameter could dangle by the time the routine resumes.
Routine LerpFunctions::Deactivate(Ref<GameObject> g, float time) {
  co_await WaitForSeconds(time);
  if (g) g->SetActive(false);
}

Routine LerpFunctions::Activate(Ref<GameObject> g, float time) {
  co_await WaitForSeconds(time);
  if (g) g->SetActive(true);
}

Routine LerpFunctions::PlayAnimatorWithDelay(Ref<Animator> g, float delay,
                                             std::string animationName) {
  co_await WaitForSeconds(delay);
  // The name is a string owned by the frame, so the caller's text need not outlive the start call.
  if (g) g->Play(animationName);
}

Routine LerpFunctions::WorkingAnimator(Ref<GameObject> t, float time, bool status) {
  co_await WaitForSeconds(time);
  if (!t) co_return;
  // The component is looked up after the wait, so one added or replaced meanwhile is the one
  // switched. The raw pointer is used at once and not kept across a suspension.
  if (Animator* animator = t->GetComponent<Animator>()) animator->SetEnabled(status);
}

Routine LerpFunctions::ChangeRaycastImage(Ref<Image> i, bool status, float delay) {
  co_await WaitForSeconds(delay);
  if (i) i->RaycastTarget = status;
}

Routine LerpFunctions::ActivateCollider(Ref<Collider> g, float time, bool status) {
  co_await WaitForSeconds(time);
  if (g) g->SetEnabled(status);
}

Routine LerpFunctions::PlayParticleDelay(Ref<GameObject> g, float time) {
  co_await WaitForSeconds(time);
  if (!g) co_return;
  if (ParticleSystem* effect = g->GetComponent<ParticleSystem>()) effect->Play();
}

// The frame's shared pointer keeps the material alive during the wait, even if the caller drops
// its own.
Routine LerpFunctions::ChangeMaterialDelay(Ref<GameObject> g, std::shared_ptr<Material> newMat,
                                           float delay) {
  co_await WaitForSeconds(delay);
  if (!g) co_return;
  if (MeshRenderer* renderer = g->GetComponent<MeshRenderer>()) {
    // Moving is fine because nothing reads the pointer after this; without a renderer the frame
    // simply releases its share when the routine ends.
    renderer->SetSharedMaterial(std::move(newMat));
  }
}

Routine LerpFunctions::ChangeSpriteDelay(Ref<GameObject> obj, Sprite s, float delayTime) {
  co_await WaitForSeconds(delayTime);
  if (!obj) co_return;
  if (SpriteRenderer* renderer = obj->GetComponent<SpriteRenderer>()) renderer->Sprite = s;
}

// Button and image are handled independently, so an object with just one of them still gets that
// half.
Routine LerpFunctions::ActivateBuildingButton(Ref<GameObject> go, float delay) {
  co_await WaitForSeconds(delay);
  if (!go) co_return;
  // The button is what receives the object's pointer events.
  if (Button* button = go->GetComponent<Button>()) button->SetEnabled(true);
  if (Image* image = go->GetComponent<Image>()) {
    // Replaces whatever partial fill or tint the image had when the wait ended.
    image->SetFillAmount(1.0f);
    image->Color = Color::White();
  }
}

}  // namespace klonkeroo
