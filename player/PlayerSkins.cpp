// What the rig shows: the chosen bat, trail and hand skins, and the rage and huggy effects.

#include <string>

#include "platform/objects/Transform.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "player/Player.h"

namespace klonkeroo {

namespace {

constexpr float kRageSpeedUp = 1.3f;

template <class T>
T* At(const std::vector<Ref<T>>& items, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return items[static_cast<std::size_t>(index)].Get();
}

// The saved choice of skin, when it is one of the rig's skins and owned (its "Open…" key of
// `family` is 1); otherwise skin 1, which every player has. A choice from a damaged or edited
// store would otherwise hide the bat, and with it every way to win a level.
std::int32_t OwnedSkin(const std::string& choiceKey, const char* family, std::size_t count) {
  const std::int32_t saved = Prefs::GetInt(choiceKey);
  if (saved <= 0 || static_cast<std::size_t>(saved) >= count) return 0;
  return Prefs::GetInt(family + std::to_string(saved + 1)) == 1 ? saved : 0;
}

}  // namespace

void Player::UpdateBatSkin() {
  if (GameObject* old = At(_batSkins, _currentBatSkin)) old->SetActive(false);
  _currentBatSkin = OwnedSkin("BatSkin", "OpenBatSkin", _batSkins.size());
  GameObject* shown = At(_batSkins, _currentBatSkin);
  if (shown == nullptr) return;  // a rig without bats (a throwing rig)
  shown->SetActive(true);
  _batRb = shown->GetComponent<Rigidbody>();
  _batCollider = shown->GetComponentInChildren<Collider>();
}

void Player::UpdateTrailSkin() {
  if (GameObject* old = At(_trailSkins, _currentTrailSkin)) old->SetActive(false);
  _currentTrailSkin = OwnedSkin("TrailSkin", "OpenTrailSkin", _trailSkins.size());
  if (GameObject* shown = At(_trailSkins, _currentTrailSkin)) shown->SetActive(true);
}

void Player::SetHandSkinShown(std::int32_t index, bool shown) {
  SkinnedMeshRenderer* hands = At(_handSkins, index);
  if (hands == nullptr) return;
  hands->SetEnabled(shown);
  // The sleeves and a glove's cuffs belong to the skin: they come and go with its hands.
  for (Transform* part : hands->GetGameObject().GetTransform().Children()) {
    for (Renderer* look : part->GetGameObject().GetComponentsInChildren<Renderer>(true))
      look->SetEnabled(shown);
  }
}

void Player::ShowSavedHandSkin() {
  _currendHandSkin = OwnedSkin("HandSkin", "OpenHandSkin", _handSkins.size());
  // Skin 1 goes off first, so it stays on only when it is the one chosen.
  SetHandSkinShown(0, false);
  SetHandSkinShown(_currendHandSkin, true);
}

void Player::ChangeHandSkin() {
  SetHandSkinShown(_currendHandSkin, false);
  _currendHandSkin = OwnedSkin("HandSkin", "OpenHandSkin", _handSkins.size());
  SetHandSkinShown(_currendHandSkin, true);
}

void Player::DisableHandSkinDelay(float delay) {
  Invoke("DisableHandSkin", delay);
}

void Player::DisableHandSkin() {
  SetHandSkinShown(_currendHandSkin, false);
}

void Player::EnableRageMode() {
  if (GameObject* effect = _rageModeParticle.Get()) effect->SetActive(true);
  if (GameObject* bat = At(_batSkins, _currentBatSkin)) {
    if (MeshRenderer* look = bat->GetComponentInChildren<MeshRenderer>())
      look->SetSharedMaterial(_rageModeBatMaterial);
  }
  _followSpeed *= kRageSpeedUp;
  if (PathFollower* follower = _follower.Get()) follower->Speed = _followSpeed;
}

void Player::EnableHuggyMode() {
  if (GameObject* effect = _huggyModeParticle.Get()) effect->SetActive(true);
}

}  // namespace klonkeroo
