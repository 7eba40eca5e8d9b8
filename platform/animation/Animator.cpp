#include "platform/animation/Animator.h"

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
  _time = _clip != nullptr ? static_cast<double>(normalizedTime) * _clip->Length() : 0.0;
  _justStarted = true;
}

float Animator::NormalizedTime() const {
  if (_clip == nullptr || _clip->Length() <= 0.0f) return 0.0f;
  return static_cast<float>(_time / _clip->Length());
}

void Animator::SetInteger(std::string_view name, std::int32_t value) {
  _integers.insert_or_assign(std::string(name), value);
}

std::int32_t Animator::GetInteger(std::string_view name) const {
  auto it = _integers.find(name);
  return it == _integers.end() ? 0 : it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  _bools.insert_or_assign(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = _bools.find(name);
  return it != _bools.end() && it->second;
}

void Animator::Awake() {
  if (_state.empty() && !DefaultState.empty()) Play(DefaultState);
}

void Animator::Update() {
  // A copy made by Instantiate arrives with a state but nothing bound: it starts that state.
  // A controller swapped underneath keeps the state's time.
  const AnimatorController* controller = ResolveController();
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
  if (_clip != nullptr) Apply(_clip->LocalTime(_time));
}

const AnimatorController* Animator::ResolveController() {
  AnimatorControllers& controllers = AnimatorControllers::Global();
  if (_resolved && _resolvedName == Controller &&
      _resolvedGeneration == controllers.Generation()) {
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
      case AnimatedProperty::LocalPosition: bone->SetLocalPosition(value); break;
      case AnimatedProperty::LocalEulerAngles: bone->SetLocalEulerAngles(value); break;
      case AnimatedProperty::LocalScale: bone->SetLocalScale(value); break;
    }
  }
}

}  // namespace klonkeroo
