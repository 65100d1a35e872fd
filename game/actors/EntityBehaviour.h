#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/actors/AttackInfo.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityStats;

// The base of every actor that can be targeted and hurt: the player's character, allies, enemies
// and breakable chests. It ties the actor to its EntityStats and character controller, keeps its
// target, finds actors around a point by layer, moves the actor, and takes it out of every search
// at death (layer 0, colliders off) until its health is reset.
class EntityBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityBehaviour>& type);

  static const int VelocityMagnitudeParam;
  static const int ForwardVelocityParam;
  static const int HorizontalVelocityParam;

  engine::Event<> OnTargetAppear;
  engine::Event<> OnTargetDisappear;

  void Awake() override;

  engine::CharacterController* Controller() const { return _controller; }
  const engine::Vector3& MoveDirection() const { return _moveDirection; }
  float CurrentSpeed() const { return _currentSpeed; }
  EntityStats* Stats() const { return _stats; }
  bool IsMoved() const { return _isMoved; }
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  // The stored target counts only while it lives and its object is active in the scene; the
  // reference itself is kept.
  bool TargetExist() const;
  EntityBehaviour* Target() const { return TargetExist() ? _target.Get() : nullptr; }
  virtual void SetTarget(engine::GameObject* target);
  virtual void SetTarget(EntityBehaviour* target);
  // Fires OnTargetDisappear even when there was no target.
  virtual void ResetTarget();

  // Actors with an EntityBehaviour whose colliders touch the sphere on `mask`, each once, in the
  // order physics returns their colliders, without this actor. Fills `out` (cleared first).
  void GetEnemiesAround(const engine::Vector3& centre, float radius, std::uint32_t mask,
                        std::vector<EntityBehaviour*>& out) const;
  // Nearest by straight-line distance; the earlier one wins a tie; null for none.
  EntityBehaviour* GetNearestEnemy(std::span<EntityBehaviour* const> enemies) const;

  // Movement: `speed` in m/s, applied over the frame's scaled delta time.
  virtual void MoveToPoint(const engine::Vector3& point, float speed);
  virtual void MoveInDirection(const engine::Vector3& direction, float speed);
  // A move that leaves MoveDirection, CurrentSpeed and IsMoved alone (side-steps). It joins the
  // frame's next processed move as one controller move; without one, it is made on its own at the
  // start of the next frame.
  void MoveInDirectionUnprocessed(const engine::Vector3& direction, float speed);
  virtual void ResetMovementParam();
  // Places the actor without sweeping the way there.
  void TeleportTo(const engine::Vector3& position);

  // The movement direction in the actor's own frame, for forward and sideways blend values.
  engine::Vector3 GetAnimatorMovementDirection(const engine::Vector3& direction) const;
  // 0 at rest, 0.5 at walking speed, 1 at running speed and above.
  static float GetAnimatorMovementParam(float walkingSpeed, float runningSpeed, float speed);

  // The damage path's first step: hands the record to the stats. Enemies and chests override it.
  virtual void TakeDamage(const AttackInfo& info);

  void Update() override;
  void OnDestroy() override;

 protected:
  virtual void ProcessDeath();
  virtual void ProcessHealthReset();
  void SetColliders(bool enabled);
  // The three movement blend values (forward, sideways, speed), each eased over `smoothTime`.
  static void SetMovementBlend(engine::Animator& animator, const engine::Vector3& localDirection, float magnitude,
                               float smoothTime, float deltaTime);
  // One controller move by `motion` together with the side-step that waits.
  void MoveController(const engine::Vector3& motion);

  engine::CharacterController* _controller = nullptr;
  engine::Vector3 _moveDirection{0.0f};
  float _currentSpeed = 0.0f;
  engine::Ref<EntityBehaviour> _target;
  EntityStats* _stats = nullptr;
  std::vector<engine::Collider*> _attachedColliders;
  bool _isMoved = false;
  int _priority = 1;
  engine::Vector3 _sideStep{0.0f};  // m, waiting for the frame's processed move
};
