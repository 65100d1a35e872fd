#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/actors/EntityPathfinder.h"
#include "game/actors/IHandleMeleeRecoil.h"
#include "game/actors/IHandleSlowDown.h"
#include "game/core/TaskManager.h"

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

class AudioController;
struct AudioData;
class ControllerPhysics;
class HumanBehaviour;
class PlayerBehaviour;

// Every enemy. It finds a human to attack within the humans' attacker caps and registers with it,
// takes damage raised by the player's dead allies, reacts to hits with knock-back, can be slowed
// for a while, and runs its own task scheduler every frame.
class EnemyBehaviour : public EntityPathfinder, public IHandleMeleeRecoil, public IHandleSlowDown {
 public:
  static void Describe(engine::TypeBuilder<EnemyBehaviour>& type);

  // Extra share of damage taken per dead ally of the player.
  static constexpr float PlayerDamageScaling = 0.2f;

  static const int ShootTriggerParam;
  static const int OnHittedTriggerParam;
  static const int OnDeadTriggerParam;
  static const int HitReactionNumberParam;
  static const int DeathNumberParam;
  static const int IsDeadParam;

  EnemyBehaviour();
  ~EnemyBehaviour() override;

  engine::Event<> OnRageAction;
  engine::Event<> OnAttackStarted;

  // The enemy looks for targets and takes its attackers as targets.
  bool CanFindTarget = true;
  // Critical hits count as normal hits.
  bool IgnoreCriticalDamage = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Null when the enemy has no audio source.
  ::AudioController* AudioController() const { return _audioController.get(); }
  float RotationSpeed() const { return _rotationSpeed; }
  int Points() const { return _points; }
  HumanBehaviour* CurrentHuman() const { return _currentHuman.Get(); }
  // The player's character; taken at creation, or later if the player woke after this enemy.
  PlayerBehaviour* Player();
  engine::Animator* Animator() const { return _animator; }
  ::TaskManager& TaskManager() { return _taskManager; }
  ControllerPhysics* Physics() const { return _controllerPhysics; }

  void MoveToPoint(const engine::Vector3& point, float speed) override;
  void MoveInDirection(const engine::Vector3& direction, float speed) override;
  void ResetMovementParam() override;

  using EntityPathfinder::SetTarget;
  void SetTarget(EntityBehaviour* target) override;
  // The nearest human within `range` that can still be attacked; the player's character when every
  // human in range is at its attacker cap; null when no human is in range.
  HumanBehaviour* GetHuman(float range);

  void TakeDamage(const AttackInfo& info) override;
  void TakeRecoil(const engine::Vector3& direction) override;
  void TakeSlowDown(float time, float strength) override;
  engine::Routine StartSlowDown(float time, float strength) override;

 protected:
  void ProcessDeath() override;
  void UpdateMovementAnimation();
  void SetAnimatorTrigger(int id);
  // Refills `_found` with the actors of `mask` within `radius` of `centre`: one buffer per enemy,
  // reused, so searches allocate nothing once it has grown.
  const std::vector<EntityBehaviour*>& FindAround(const engine::Vector3& centre, float radius, std::uint32_t mask);

  // The sound calls of the kinds: nothing without an audio source.
  void RegisterSound(const std::shared_ptr<const AudioData>& sound);
  void PlaySound(const std::shared_ptr<const AudioData>& sound);
  void PlaySoundOnce(const std::shared_ptr<const AudioData>& sound);
  void StopSound(const std::shared_ptr<const AudioData>& sound);

  std::unique_ptr<::AudioController> _audioController;
  float _rotationSpeed = 400.0f;  // degrees per second
  int _points = 1;
  float _walkingSpeedAnim = 1.0f;  // m/s shown as a full walk
  float _runningSpeedAnim = 3.0f;  // m/s shown as a full run
  float _smoothMovement = 0.15f;   // s
  engine::Ref<HumanBehaviour> _currentHuman;
  engine::Animator* _animator = nullptr;
  engine::Ref<PlayerBehaviour> _player;
  ::TaskManager _taskManager;
  ControllerPhysics* _controllerPhysics = nullptr;
  std::vector<EntityBehaviour*> _found;

 private:
  void OnRequiredRemoveAttacker();
};
