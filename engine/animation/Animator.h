#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class TypeBuilder;

// The parameters of an authored controller, set and read by name or by hashed id, and an optional
// root motion for scripted figures.
//
// Parameters take their defaults when the controller is set and at Awake. A trigger stays set
// until whoever plays its state consumes it (ConsumeTrigger) or code resets it. Setting or reading
// a parameter the controller lacks, or one of another type, is a content mistake: it writes one
// warning per name and otherwise does nothing (reads give zero/false).
//
// Root motion: while the animator is live, each frame (after LateUpdate) it moves by its root
// velocity and angular velocity times the frame's scaled time and Speed. Listeners of OnAnimatorMove
// then take the frame's change and move whatever they like; with no listener and ApplyRootMotion
// set, the animator's own transform moves.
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

  // Called by the animation system once a frame.
  void AdvanceRootMotion(float deltaTime);

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  struct Parameter {
    int id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float floatValue = 0.0f;
    float dampVelocity = 0.0f;
    int intValue = 0;
    bool boolValue = false;
    const std::string* name = nullptr;  // in the controller, which the animator keeps alive
  };

  void ResetParameters();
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
};

}  // namespace engine
