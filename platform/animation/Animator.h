#pragma once
// Plays a rig's animation states and holds the parameters its owner's logic sets ("Idle",
// "Walk", "Taunt", ...) for the controller's transitions to read.
//
// The states and their clips come from an AnimatorController, named in scene data
// (`Controller`, looked up in AnimatorControllers: added in code or read from
// assets/animations) or handed over in code. Every frame, in
// Update, the current state's time advances by the scaled frame time times Speed; then the
// controller's first transition that fires (see AnimatorTransition) switches to its state,
// at most one a frame; then the state's clip sets the local position, rotation and scale of
// the transforms its tracks name below this object. The frame a state starts, by Play() or
// by a transition, shows its start pose. A state whose clip ends without looping holds its
// last pose; a state the controller doesn't have (or no controller) leaves the rig as it is.
// Disabling the component stops evaluation and transitions, and the rig keeps its pose.
// The transforms are looked up when a state starts (or the controller changes).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/objects/Component.h"
#include "platform/objects/Transform.h"

namespace klonkeroo {

class Animator : public Component {
 public:
  // Playback rate: 1 normal, 0 frozen.
  float Speed = 1.0f;
  // The state entered when the animator first wakes; empty for none.
  std::string DefaultState;
  // Name of the controller in AnimatorControllers; empty for none.
  std::string Controller;

  // Uses this controller (and takes its name), whether or not it is in AnimatorControllers;
  // an object copied from this one finds its controller by name, so register shared ones.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Switches to the named state at once, restarting it (also when it is the current one) at
  // `normalizedTime` (0 its start, 1 its end).
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  const std::string& CurrentState() const { return _state; }
  // Time in the current state over its clip's length: past 1 once a looping clip has wrapped;
  // 0 for a state without a clip.
  float NormalizedTime() const;

  // Parameters never set read as 0 and false. Transitions see them at the next Update.
  void SetInteger(std::string_view name, std::int32_t value) {
    _parameters.SetInteger(name, value);
  }
  std::int32_t GetInteger(std::string_view name) const { return _parameters.GetInteger(name); }
  void SetBool(std::string_view name, bool value) { _parameters.SetBool(name, value); }
  bool GetBool(std::string_view name) const { return _parameters.GetBool(name); }

  void Awake() override;
  void Update() override;

 private:
  friend void RegisterAnimationTypes();
  const AnimatorController* ResolveController();
  void Bind();
  void FollowTransition();
  void Apply(float clipTime) const;

  std::string _state;
  // Seconds played in the current state (at Speed), summed in double so long loops keep time.
  double _time = 0.0;
  bool _justStarted = false;
  std::shared_ptr<const AnimatorController> _controller;
  // What _controller was looked up for, so a frame costs a lookup only after a change.
  std::string _resolvedName;
  std::uint64_t _resolvedGeneration = 0;
  bool _resolved = false;
  // Held, not pointed at, so _clip stays valid and a new controller can't share its address.
  std::shared_ptr<const AnimatorController> _boundController;
  std::string _boundState;
  const AnimationClip* _clip = nullptr;
  std::vector<Ref<Transform>> _bones;  // one per track of _clip
  AnimatorParameters _parameters;
};

}  // namespace klonkeroo
