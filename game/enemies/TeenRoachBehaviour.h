#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/ai/RoachCirclingState.h"
#include "game/ai/RoachIdleState.h"
#include "game/ai/RoachRageState.h"
#include "game/ai/RoachRetreatingState.h"
#include "game/ai/TeenRoachAttackState.h"
#include "game/ai/TeenRoachChasingState.h"
#include "game/enemies/RoachBehaviour.h"

namespace engine {
class ParticleSystem;
}

// The young roach: sprints at its victim and blows itself up, hurting every human around. From
// the moment its attack starts it ignores damage and knock-back.
class TeenRoachBehaviour : public RoachBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TeenRoachBehaviour>& type);

  TeenRoachBehaviour();
  ~TeenRoachBehaviour() override;

  void Awake() override;
  void OnDestroy() override;
  void StartAttack(float deley) override;
  void TakeDamage(const AttackInfo& info) override;
  void TakeRecoil(const engine::Vector3& direction) override;
  void TriggerRage() override;
  // Also clears the exploding flag and gives the stats their authored switch-off delay back: a
  // reused young roach is an ordinary one again.
  void OnObjectSpawn() override;

  bool Exploding() const { return _exploding; }
  float ExplodeRadius() const { return _explodeRadius; }

 protected:
  // The explosion.
  void CustomAttack() override;

 private:
  // Switch-off delay after the explosion (s).
  static constexpr float ExplodedDisableTime = 0.25f;

  void ProcessTargetApear();

  float _explodeRadius = 4.0f;  // m
  engine::Ref<engine::ParticleSystem> _explodeParticles;
  float _rageChance = 50.0f;  // percent
  std::unique_ptr<AI::RoachIdleState> _idleState;
  std::unique_ptr<AI::TeenRoachChasingState> _chasingState;
  std::unique_ptr<AI::TeenRoachAttackState> _attackingState;
  std::unique_ptr<AI::RoachRetreatingState> _retreatingState;
  std::unique_ptr<AI::RoachCirclingState> _circlingState;
  std::unique_ptr<AI::RoachRageState> _rageState;
  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _explodingSound;
  std::shared_ptr<const AudioData> _rageSound;
  bool _exploding = false;
  float _authoredDisableTime = 0.0f;  // s, the stats' own delay, kept across explosions
};
