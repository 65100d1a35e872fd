#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/actors/EntityPathfinder.h"
#include "game/actors/IHandleMeleeRecoil.h"
#include "game/core/TaskManager.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

class ControllerPhysics;
class EnemyBehaviour;
class ShootingBehaviour;

// Every human-shaped fighter of the player's side (the player's character, the allies). It speeds
// up toward the requested speed, drives the walk blend and the aim pose of its animation
// controller, and keeps the enemies attacking it, with a cap, so that enemies spread over humans.
class HumanBehaviour : public EntityPathfinder, public IHandleMeleeRecoil {
 public:
  static void Describe(engine::TypeBuilder<HumanBehaviour>& type);

  static const int WeaponTypeParam;
  static const int AimVerticalParam;
  static const int AimHorizontalParam;
  static const int AgonyTriggerParam;
  static const int HeadcrabAttachedParam;
  static const int DeadTriggerParam;
  static const int ShootTriggerParam;
  static const int IsDeadParam;

  void Awake() override;

  EntityBehaviour* Entity() { return this; }
  engine::Transform* Head() const { return _headTransform.Get(); }
  float AttackersCount() const { return static_cast<float>(_attackers.size()); }
  bool CanBeAttacked() const { return static_cast<int>(_attackers.size()) < _maxAttackersCount; }
  const std::vector<EnemyBehaviour*>& Attackers() const { return _attackers; }
  float MoveSpeed() const { return _moveSpeed; }
  engine::Animator* Animator() const { return _animator; }
  ::TaskManager& TaskManager() { return _taskManager; }

  void MoveToPoint(const engine::Vector3& point, float speed) override;
  void MoveInDirection(const engine::Vector3& direction, float speed) override;
  void ResetMovementParam() override;

  // Called every frame by the aim while it has a living target; `shootPoint` is the muzzle.
  void UpdateAimDirection(const engine::Vector3& shootPoint);
  void ResetAimDirection();
  // A head crab has taken the human over: the agony pose, and the held weapon switched off.
  void TriggerAgony();

  void AddAttacker(EnemyBehaviour* enemy);
  // Removes the first occurrence.
  void RemoveAttacker(EnemyBehaviour* enemy);

  void TakeRecoil(const engine::Vector3& direction) override;

  // Authoring.
  void SetMaxAttackersCount(int count) { _maxAttackersCount = count; }

 protected:
  void ProcessDeath() override;
  void ProcessHealthReset() override;
  void UpdateMovementAnimation();
  // Moves _acceleratedSpeed toward `speed` by the frame's acceleration and returns it.
  float Accelerate(float speed);

  int _maxAttackersCount = 5;
  engine::Ref<engine::Transform> _headTransform;
  float _moveSpeed = 4.25f;     // m/s
  float _acceleration = 4.25f;  // m/s²
  float _walkingSpeed = 1.5f;   // m/s shown as a full walk
  float _runningSpeed = 4.25f;  // m/s shown as a full run
  float _aimSpeed = 5.0f;       // per second
  float _smoothMovement = 0.1f;  // s
  engine::Animator* _animator = nullptr;
  ShootingBehaviour* _shooting = nullptr;
  ControllerPhysics* _physicsController = nullptr;
  ::TaskManager _taskManager;
  // Enemies leave this list themselves when they retarget, lose their target, die or are destroyed.
  std::vector<EnemyBehaviour*> _attackers;
  // The speed the human has worked up to (m/s); the base's CurrentSpeed is this times the speed
  // multiplier.
  float _acceleratedSpeed = 0.0f;
  float _aimAngleVertical = 0.0f;    // degrees
  float _aimAngleHorizontal = 0.0f;  // degrees
};
