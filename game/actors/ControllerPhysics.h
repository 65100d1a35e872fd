#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
class CharacterController;
class Renderer;
}  // namespace engine

// Gravity, grounding, knock-back and spin for an actor moved by a character controller. While the
// actor's renderer is off screen it steps about twice a second, each step as long as the time
// since the last one, so falling and knock-back cost little and still come out the same.
class ControllerPhysics : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ControllerPhysics>& type);

  static constexpr float CullingStep = 0.5f;  // s between steps while off screen
  // AddForce turns a force into velocity as one 0.02 s push would.
  static constexpr float ForceToVelocity = 0.02f;
  // Velocity lost per second is the drag times this.
  static constexpr float DragScale = 10.0f;
  // On the ground the actor is pressed down gently (m/s), so it keeps touching the floor.
  static constexpr float GroundedFallSpeed = 0.05f;
  // The ground test reaches this far (m) below the controller's lowest point and skin.
  static constexpr float GroundProbeMargin = 0.1f;

  // Authored.
  bool UseGravity = true;
  float GravityStrength = 1.0f;  // multiplier of the world's gravity
  bool IsKinematic = false;      // no physics at all
  bool CanTakeForce = true;
  float GroundDrag = 1.0f;
  float AirDrag = 0.2f;
  float AngularDragGround = 1.0f;  // degrees per second squared
  float AngularDragAir = 0.2f;     // degrees per second squared
  AuthoredLayerMask GroundSurface;  // what counts as ground; the Solid layer by default

  // Whether the actor was off screen at the end of its last frame.
  bool CullingEnabled = false;

  ControllerPhysics();

  void Awake() override;
  void Update() override;

  // Knock-back: adds force × 0.02 to the knock-back velocity (m/s). Ignored while kinematic or
  // when the actor cannot take force.
  void AddForce(const engine::Vector3& force);
  void ResetPhysics();
  // Adds spin: the vector's direction is the axis (in the object's own frame), its length degrees
  // per second.
  void AddAngularVelocity(const engine::Vector3& streangth);
  void ResetAngularVelocity() { _angularVelocity = engine::Vectors::Zero; }

  engine::CharacterController* Controller() const { return _controller; }
  bool OnGround() const { return _onGround; }
  const engine::Vector3& ForceVelocity() const { return _forceVelocity; }
  const engine::Vector3& FallVelocity() const { return _fallVelocity; }

  // Authoring: the renderer whose visibility decides culling; without one, the first active
  // renderer among the children at creation.
  void SetRenderer(engine::Renderer* renderer);

 private:
  // The renderer is known and the main camera does not see it.
  bool IsCulled() const;
  void PhysicsStep(float t);
  bool GroundTest() const;

  engine::CharacterController* _controller = nullptr;
  // GroundSurface as resolved at creation: the ground test runs every frame and looks no names up.
  std::uint32_t _groundMask = 0;
  bool _onGround = false;
  engine::Ref<engine::Renderer> _renderer;
  engine::Vector3 _forceVelocity{0.0f};    // m/s
  engine::Vector3 _fallVelocity{0.0f};     // m/s
  engine::Vector3 _angularVelocity{0.0f};  // degrees per second about its direction
  MyTimer _cullingTimer{CullingStep};
};
