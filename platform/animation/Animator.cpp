/*
 * Advances the current state's time and writes its clip's pose onto the rig each frame. Play and
 * Update first resolve the controller by name; Bind then caches the clip and one transform per
 * track, a pairing Apply relies on. By comparing the bound state and controller with the current
 * ones, Update tells when that cache is stale.
 */
#include "platform/animation/Animator.h"

#include <limits>
#include <utility>

#include "platform/animation/AnimatorControllers.h"
#include "platform/timing/Time.h"

namespace klonkeroo {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  Controller = controller ? controller->Name() : std::string();
  _controller = std::move(controller);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  _state = std::string(stateName);
  ResolveController();
  Bind();
  // Needs the clip Bind has just found: 0.5 on a clip of 2 seconds starts at 1 second.
  _time = _clip != nullptr ? static_cast<double>(normalizedTime) * _clip->Length() : 0.0;
  _justStarted = true;
}

float Animator::NormalizedTime() const {
  if (_clip == nullptr || _clip->Length() <= 0.0f) return 0.0f;
  return static_cast<float>(_time / _clip->Length());
}

void Animator::Awake() {
  if (_state.empty() && !DefaultState.empty()) Play(DefaultState);
}

void Animator::Update() {
  // A copy made by Instantiate arrives with a state but nothing bound: it starts that state.
  // A controller swapped underneath keeps the state's time.
  const AnimatorController* controller = ResolveController();
  // Play has already bound its state, so this branch is not taken after it and the start time it
  // chose survives.
  if (_state != _boundState) {
    Bind();
    _time = 0.0;
    _justStarted = true;
  } else if (controller != _boundController.get()) {
    Bind();
  }
  if (_justStarted) {
    _justStarted = false;
  } else {
    _time += static_cast<double>(Time::DeltaTime()) * Speed;
  }
  FollowTransition();
  if (_clip != nullptr) Apply(_clip->LocalTime(_time));
}

void Animator::FollowTransition() {
  if (!_boundController) return;
  // A state with nothing to play has played through, so an exit time never strands it.
  const float played = _clip != nullptr && _clip->Length() > 0.0f
                           ? NormalizedTime()
                           : std::numeric_limits<float>::max();
  const AnimatorTransition* next = _boundController->NextTransition(_state, played, _parameters);
  if (next == nullptr) return;
  _state = next->To;
  Bind();
  // This frame's time step is already spent, so Update goes on to show the new clip at 0 and the
  // next frame advances it; _justStarted need not be set.
  _time = 0.0;
}

const AnimatorController* Animator::ResolveController() {
  AnimatorControllers& controllers = AnimatorControllers::Global();
  // The generation is compared as well as the name, so a name that found nothing before is looked
  // up again once the generation changes.
  if (_resolved && _resolvedName == Controller && _resolvedGeneration == controllers.Generation()) {
    return _controller.get();
  }
  // One handed over in code stays while its name is the one asked for.
  if (Controller.empty()) {
    _controller = nullptr;
  } else if (!_controller || _controller->Name() != Controller) {
    _controller = controllers.Find(Controller);
  }
  _resolved = true;
  _resolvedName = Controller;
  _resolvedGeneration = controllers.Generation();
  return _controller.get();
}

void Animator::Bind() {
  _boundController = _controller;
  _boundState = _state;
  _clip = _controller ? _controller->FindClip(_state) : nullptr;
  _bones.clear();
  if (_clip == nullptr) return;
  for (const AnimationTrack& track : _clip->Tracks()) {
    Transform* bone = track.Path().empty() ? &GetTransform() : GetTransform().Find(track.Path());
    // Added even when no transform was found, because Apply pairs _bones[i] with track i; it skips
    // the empty entries.
    _bones.emplace_back(bone);
  }
}

void Animator::Apply(float clipTime) const {
  const std::vector<AnimationTrack>& tracks = _clip->Tracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Transform* bone = _bones[i].Get();
    if (bone == nullptr) continue;
    const Vector3 value = tracks[i].Evaluate(clipTime);
    switch (tracks[i].Property()) {
      case AnimatedProperty::LocalPosition:
        bone->SetLocalPosition(value);
        break;
      case AnimatedProperty::LocalEulerAngles:
        bone->SetLocalEulerAngles(value);
        break;
      case AnimatedProperty::LocalScale:
        bone->SetLocalScale(value);
        break;
    }
  }
}

}  // namespace klonkeroo
