/*
 * Moves an actor by adding up two velocities, one from falling and one from knock-back, and turns
 * it by a separate spin. Update picks the step length, a frame when visible or a longer one when
 * culled, and PhysicsStep does the work: it tests the ground first, since drag and gravity depend
 * on the answer, then decays, rotates and moves. AddForce and AddAngularVelocity only store
 * velocity, which takes effect in the next step.
 */
#include "game/actors/ControllerPhysics.h"

#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "game/core/GameConstants.h"

using namespace engine;

// Solid is put in here as a default. Awake resolves GroundSurface to a mask once, so a change made
// after that does not reach the ground test.
ControllerPhysics::ControllerPhysics() : GroundSurface{{std::string(GameConstants::SolidLayerName)}} {}

void ControllerPhysics::Awake() {
  _controller = GetComponent<CharacterController>();
  _groundMask = GroundSurface.Value();
  // A renderer that is already set wins over the search. The controller and the mask are taken
  // before this exit because they are needed either way.
  if (_renderer) return;
  std::vector<Renderer*> renderers;
  GetComponentsInChildren(renderers);
  for (Renderer* renderer : renderers) {
    if (!renderer->IsActiveAndEnabled()) continue;
    _renderer = renderer;
    break;
  }
}

void ControllerPhysics::SetRenderer(Renderer* renderer) { _renderer = renderer; }

void ControllerPhysics::Update() {
  const float deltaTime = Time().DeltaTime();
  const bool culled = IsCulled();
  if (culled) {
    _cullingTimer.Tick(deltaTime);
    if (_cullingTimer.Finished()) {
      PhysicsStep(_cullingTimer.Time());
      _cullingTimer.Reset();
    }
  } else {
    PhysicsStep(deltaTime);
  }
  CullingEnabled = culled;
}

bool ControllerPhysics::IsCulled() const {
  // Without a renderer the actor counts as visible and steps at full rate.
  const Renderer* renderer = _renderer.Get();
  return renderer && !renderer->IsVisible();
}

void ControllerPhysics::AddForce(const Vector3& force) {
  if (IsKinematic || !CanTakeForce) return;
  // A force of length 100 adds 2 m/s. Calls add up until drag wears them down.
  _forceVelocity += force * ForceToVelocity;
}

void ControllerPhysics::ResetPhysics() {
  _forceVelocity = Vectors::Zero;
  _fallVelocity = Vectors::Zero;
}

void ControllerPhysics::AddAngularVelocity(const Vector3& streangth) { _angularVelocity += streangth; }

bool ControllerPhysics::GroundTest() const {
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!_controller || !physics) return false;
  const Vector3 centre = transform().Position() + _controller->Center();
  // The ray starts at the controller's centre, so half the height only gets it to the bottom. For
  // a height of 2 and a skin of 0.08 it reaches 1 + 0.08 + 0.1 = 1.18 m.
  const float reach = _controller->SkinWidth() + _controller->Height() * 0.5f + GroundProbeMargin;
  RaycastHit hit;
  // A trigger volume is no floor to stand on.
  return physics->Raycast(centre, Vectors::Down, hit, reach, _groundMask, QueryTriggerInteraction::Ignore);
}

void ControllerPhysics::PhysicsStep(float t) {
  if (IsKinematic) return;
  _onGround = GroundTest();

  // With the default drags, knock-back loses 1 × 10 = 10 m/s per second on the ground and 0.2 × 10
  // = 2 in the air, so a 0.02 s step on the ground takes off 0.2 m/s.
  _forceVelocity = MoveTowards(_forceVelocity, Vectors::Zero, (_onGround ? GroundDrag : AirDrag) * t * DragScale);

  const float spin = Magnitude(_angularVelocity);
  // The test also guards the division that turns the spin into a unit axis. Multiplying on the
  // right applies the turn in the object's own frame.
  if (spin > 0.0f) {
    transform().SetRotation(transform().Rotation() * AngleAxis(spin * t, _angularVelocity / spin));
    _angularVelocity =
        MoveTowards(_angularVelocity, Vectors::Zero, (_onGround ? AngularDragGround : AngularDragAir) * t);
  }

  if (UseGravity) {
    if (_onGround) {
      // Replaces the fall speed instead of adding to it, so landing wipes out what the fall had
      // built up.
      _fallVelocity = Vector3{0.0f, -GroundedFallSpeed, 0.0f};
    } else {
      const PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
      // Only the vertical part of gravity counts, and the default settings stand in when the world
      // has no physics system. At -10 and strength 1, a 0.5 s step adds -5 m/s.
      const float gravity = physics ? physics->Gravity().y : PhysicsSettings{}.gravity.y;
      _fallVelocity += Vectors::Up * (gravity * GravityStrength * t);
    }
  }

  // A switched-off controller (a dead actor) does not move; its velocities still decay.
  if (!_controller || !_controller->IsInPhysics()) return;
  const Vector3 motion = (_fallVelocity + _forceVelocity) * t;
  // Pressing a controller that already stands on the ground further down changes nothing but
  // costs a full move, which would be most of the work of a standing crowd.
  const bool onlyPressesDown = motion.x == 0.0f && motion.z == 0.0f && motion.y <= 0.0f;
  // Both ground checks must agree before the move is skipped: the ray can find floor up to the
  // probe margin below an actor that its controller does not yet report as grounded.
  if (onlyPressesDown && _onGround && _controller->IsGrounded()) return;
  _controller->Move(motion);
}

void ControllerPhysics::Describe(engine::TypeBuilder<ControllerPhysics>& type) {
  type.Field("UseGravity", &ControllerPhysics::UseGravity)
      .Field("GravityStrength", &ControllerPhysics::GravityStrength)
      .Field("IsKinematic", &ControllerPhysics::IsKinematic)
      .Field("CanTakeForce", &ControllerPhysics::CanTakeForce)
      .Field("GroundDrag", &ControllerPhysics::GroundDrag)
      .Field("AirDrag", &ControllerPhysics::AirDrag)
      .Field("AngularDragGround", &ControllerPhysics::AngularDragGround)
      .Field("AngularDragAir", &ControllerPhysics::AngularDragAir)
      .Field("GroundSurface", &ControllerPhysics::GroundSurface)
      .Field("_renderer", &ControllerPhysics::_renderer);
}
