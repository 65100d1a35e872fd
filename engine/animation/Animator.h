#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/RigBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class TypeBuilder;

// Plays an authored controller on the rig below it: the parameters, set and read by name or by
// hashed id, drive the controller's state machine; once a frame, after LateUpdate, the animation
// system evaluates it (transitions, clip times, the pose of every part, root motion, events).
//
// Parameters take their defaults when the controller is set and at Awake. A trigger stays set
// until a transition that reads it fires, code consumes it (ConsumeTrigger) or resets it. Setting
// or reading a parameter the controller lacks, or one of another type, is a content mistake: it
// writes one warning per name and otherwise does nothing (reads give zero/false).
//
// The rig is found when the controller is set and at Awake: each of the controller's parts is the
// first object of that name below the animator, and its authored pose is its rest. Becoming live
// again (a pooled character respawning) restarts the default state.
//
// Root motion: each frame the animator moves by the root tracks of its playing clips (weighted)
// plus its scripted root velocity and angular velocity times the frame's scaled time and Speed.
// Listeners of OnAnimatorMove then take the frame's change and move whatever they like; with no
// listener and ApplyRootMotion set, the animator's own transform moves.
//
// Animation events are reported after the pose, with the weight of the clip that holds them, so
// a listener can heed only the dominant one of blended clips.
class Animator final : public Component {
 public:
  static void Describe(TypeBuilder<Animator>& type);

  // The id of a parameter name (32-bit FNV-1a); ids are stable across runs and platforms.
  static int StringToHash(std::string_view name);

  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Scales root motion (and, in the front end, playback). Negative values are clamped to 0.
  float Speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed > 0.0f ? speed : 0.0f; }

  bool HasParameter(std::string_view name) const { return Find(StringToHash(name)) != nullptr; }
  bool HasParameter(int id) const { return Find(id) != nullptr; }

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Moves the float toward `value` as a critically damped spring with a smoothing time of
  // `dampTime` seconds, over `deltaTime` seconds; call it every frame with the frame's delta.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetFloat(int id, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;

  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;

  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  // Also reads whether a trigger is set.
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;

  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  // True once for each SetTrigger: the trigger is reset as it is consumed.
  bool ConsumeTrigger(std::string_view name);
  bool ConsumeTrigger(int id);

  // Root motion in the animator's local space: metres per second and degrees per second about
  // the local axes (applied z, x, y like Euler angles).
  bool ApplyRootMotion() const { return _applyRootMotion; }
  void SetApplyRootMotion(bool apply) { _applyRootMotion = apply; }
  const Vector3& RootVelocity() const { return _rootVelocity; }
  const Vector3& RootAngularVelocity() const { return _rootAngularVelocity; }
  void SetRootMotion(const Vector3& velocity, const Vector3& angularVelocity);
  // This frame's root motion: a world-space position change and a rotation change.
  const Vector3& DeltaPosition() const { return _deltaPosition; }
  const Quaternion& DeltaRotation() const { return _deltaRotation; }
  Event<Animator&> OnAnimatorMove;

  // The authored event and the clip it came from, with that clip's weight this frame.
  Event<const AnimationEvent&, const AnimatorClipInfo&> OnAnimationEvent;
  // The summed weight of `clip` in this frame's pose (0 when it does not play).
  float ClipWeight(const AnimationClip& clip) const;
  // The clips of this frame's pose with their weights and spans of play.
  std::span<const PlayingClip> PlayingClips() const { return _playback.Clips(); }
  // The playing state's name (the state faded to during a cross-fade); empty without states.
  const std::string& CurrentStateName() const;
  // Cycles the playing state has played since it was entered.
  float NormalizedTime() const { return _playback.NormalizedTime(); }
  bool IsInTransition() const { return _playback.PreviousState() >= 0; }
  // A part of the rig by name, or null.
  Transform* Part(std::string_view name) const;

  // Called by the animation system once a frame.
  void Evaluate(float deltaTime);

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  using Parameter = AnimatorParameterValue;

  void ResetParameters();
  void BindController();
  void MoveRoot(float deltaTime, const Vector3& clipPosition, const Vector3& clipRotation);
  void FireEvents();
  void WriteFloat(int id, float value, std::string_view name);
  void SetFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name);
  void SetFlag(int id, std::string_view name, AnimatorParameterType type, bool value);
  bool ConsumeFlag(int id, std::string_view name);
  const Parameter* Find(int id) const;
  Parameter* Find(int id) { return const_cast<Parameter*>(std::as_const(*this).Find(id)); }
  // The parameter with this id and type, or null after a warning. `name` is empty for id lookups.
  const Parameter* Resolve(int id, std::string_view name, AnimatorParameterType type) const;
  Parameter* ResolveForWrite(int id, std::string_view name, AnimatorParameterType type) {
    return const_cast<Parameter*>(Resolve(id, name, type));
  }
  void WarnOnce(int id, std::string_view message) const;

  std::shared_ptr<const AnimatorController> _controller;
  float _speed = 1.0f;
  bool _applyRootMotion = false;
  Vector3 _rootVelocity{0.0f};
  Vector3 _rootAngularVelocity{0.0f};

  std::vector<Parameter> _parameters;
  mutable std::vector<int> _warned;  // ids already warned about, so each mistake logs once
  Vector3 _deltaPosition{0.0f};
  Quaternion _deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};

  AnimatorPlayback _playback;
  RigBinding _rig;
  AnimationPose _pose;
};

}  // namespace engine
