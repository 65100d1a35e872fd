#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/PuppetMuscle.h"

class btTypedConstraint;

namespace engine {

template <class T>
class TypeBuilder;

class GameObject;
class Rigidbody;
class Transform;

// Active: the bodies are simulated and the animated parts show them. Disabled: the bodies follow
// the animation kinematically (they still push dynamic things away) and the parts show the
// animation.
enum class PuppetMode { Active, Disabled };
// Alive: muscles pull each body toward the animated pose. Dead: muscles off, the puppet is limp.
enum class PuppetState { Alive, Dead };

// An active ragdoll over the animated rig of its object: one rigid body per authored muscle, held
// to its parent's body by a cone-twist or hinge joint. Each physics step, while alive and active,
// each body's angular velocity is pulled toward the animated rotation of its part (muscles) and its
// linear velocity toward the animated position (pins); while active, the parts are shown where
// the bodies are, after the animation has posed them, so the next frame's animation is the target
// again.
//
// The bodies are made at Awake, at the parts' authored pose, as children "<Part> Body" of
// `_bodiesParent` (this object unless authored), on layer `_bodyLayer`. They ignore every
// collider under `_character` (this object unless authored): one another and the character's own
// controller. Switching the component off takes them out of physics (the character is purely
// animated); switching it on puts them back at the animated pose, at rest.
//
// Nothing here is random: for the same inputs the same steps give the same poses.
class Puppet : public Behaviour {
 public:
  static void Describe(TypeBuilder<Puppet>& type);

  Puppet();
  ~Puppet() override;

  PuppetMode Mode() const { return _mode; }
  void SetMode(PuppetMode mode);
  PuppetState State() const { return _state; }
  // Alive restores full muscles at once; Dead makes the puppet limp.
  void SetState(PuppetState state);
  // Alive again, the muscles strengthening from nothing to full over `_resurrectTime` seconds, so
  // that the bodies rise back into the animated pose instead of snapping to it.
  void Resurrect();

  // The transform whose animated parts the bodies follow: its axes are the character's.
  Transform& TargetRoot() { return transform(); }
  // A blow on the body of muscle `index`: an impulse `force` (N·s) at the world point `position`,
  // which takes `unpin` off the pins (a weight of 1 takes them all, until the balance is regained).
  void Hit(std::size_t index, float unpin, const Vector3& force, const Vector3& position);

  // Makes the bodies if they are not made yet. Safe to call from any component's Awake.
  void FixMusclePositions();

  // Scale the muscles and pins, each 0 to 1: a puppet off balance has weak muscles and no pins.
  float MuscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float weight);
  float PinWeight() const { return _pinWeight; }
  void SetPinWeight(float weight);

  // The bodies, in muscle order; empty when the authored muscles are unusable.
  const std::vector<Ref<Rigidbody>>& Bodies() const { return _bodies; }
  const std::vector<PuppetMuscle>& Muscles() const { return _muscles; }
  // Where the animation last put body `index`, in world space: what its muscles and pins pull to.
  Vector3 TargetPosition(std::size_t index) const { return _links[index].targetPosition; }
  void SetMuscles(std::vector<PuppetMuscle> muscles) { _muscles = std::move(muscles); }
  void SetStrengths(float muscleStrength, float pinStrength) {
    _muscleStrength = muscleStrength;
    _pinStrength = pinStrength;
  }
  void SetBodyLayer(int layer) { _bodyLayer = layer; }

  // Called by the puppet system after the animation has posed the parts.
  void AfterAnimation();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  struct Link {
    Ref<Transform> part;
    int parent = -1;                // index of the parent link
    Vector3 center{0.0f};           // the body's origin in the part's space
    Vector3 restPosition{0.0f};     // the body relative to its parent's body, at the authored pose
    Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 targetPosition{0.0f};   // where the animation last put the body, in world space
    Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 restCheckPosition{0.0f};  // where the body was at the last check for rest
    std::unique_ptr<btTypedConstraint> joint;
  };

  bool Build();
  bool CheckMuscles(std::vector<Transform*>& parts) const;
  void PlaceBodiesAtTargets();
  void AddJoints();
  void RemoveJoints();
  void CaptureTargets();
  void ShowBodies();
  void Drive();
  void FollowKinematically();
  void SettleWhenStill(float deltaTime);

  std::vector<PuppetMuscle> _muscles;
  Ref<GameObject> _bodiesParent;
  Ref<Transform> _character;
  int _bodyLayer = 0;
  float _muscleStrength = 20.0f;  // 1/s: the share of a rotation error a muscle closes per second
  float _pinStrength = 10.0f;     // 1/s: the same for position
  float _resurrectTime = 1.0f;    // s

  PuppetMode _mode = PuppetMode::Disabled;
  PuppetState _state = PuppetState::Alive;
  float _muscleWeight = 1.0f;
  float _pinWeight = 1.0f;
  float _resurrection = 1.0f;  // 0 to 1 while strength returns after Resurrect
  float _stillFor = 0.0f;      // s since the last check for rest
  bool _built = false;
  std::vector<Link> _links;
  std::vector<Ref<Rigidbody>> _bodies;
};

}  // namespace engine
