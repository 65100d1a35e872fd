#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/ai/AlphaChasingState.h"
#include "game/ai/AlphaObstacleHitState.h"
#include "game/ai/AlphaRamAttackState.h"
#include "game/ai/AlphaRamPreparingState.h"
#include "game/ai/AlphaRamState.h"
#include "game/ai/AlphaRetreatingState.h"
#include "game/ai/RoachAttackState.h"
#include "game/ai/RoachCirclingState.h"
#include "game/ai/RoachIdleState.h"
#include "game/ai/RoachRageState.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/enemies/RoachBehaviour.h"

namespace engine {
class ParticleSystem;
}

class IHandleMeleeRecoil;

// The alpha roach: bites like the common roach, and every RamRate seconds, when its victim is
// farther than DistanceToRam, roars and rams the player's character, knocking humans aside on the
// way; it ends with a ground slam or stunned against an obstacle. It cannot be slowed or knocked
// back, and it goes for the player's character before any ally.
class AlphaRoach : public RoachBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AlphaRoach>& type);

  static const int RamAttackParam;

  AlphaRoach();
  ~AlphaRoach() override;

  // Flat unit direction of the current ram, set when it starts.
  engine::Vector3 RamDirection{0.0f};
  // True while the ram state runs.
  bool IsRamAttack = false;
  // Time since the last ram; starts at 10 s so a fresh alpha may ram at once.
  StopWatch RamWatch{InitialRamWatch, true};

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The player's character if it is within ChasingRadius, else the nearest actor of the player's
  // side; the humans' attacker caps do not apply.
  void UpdateTarget() override;
  void TriggerRage() override;
  void OnObjectSpawn() override;
  void TakeSlowDown(float time, float strength) override;
  void TakeRecoil(const engine::Vector3& direction) override;

  void SetActiveMovementFX(bool flag);
  void PlayObstacleHitFX();
  void TriggerRamAttack();

  std::string_view RageState() const { return _rageState->Name(); }
  const AI::AlphaRamState& RamState() const { return *_ramState; }
  float CheckObstacleDistance() const { return _checkObstacleDistance; }
  float DistanceToRam() const { return _distanceToRam; }
  float RamRate() const { return _ramRate; }
  std::uint32_t RamObstacleMask() const { return _ramObstacleMaskValue; }
  const AudioData* GroundAttackSound() const { return _groundAttackSound.get(); }
  const AudioData* RunSound() const { return _runSound.get(); }

 protected:
  void CustomAttack() override;

 private:
  static constexpr float InitialRamWatch = 10.0f;  // s
  // How far beyond its capsule (m) the ramming alpha touches a human.
  static constexpr float TouchMargin = 0.1f;

  void ProcessTargetApear();
  // While ramming: every human touching the alpha's capsule is knocked aside, once per ram.
  void KnockAsideHumans();

  float _rageChance = 50.0f;            // percent
  float _distanceToRam = 6.0f;          // m
  float _ramRate = 10.0f;               // s
  float _checkObstacleDistance = 1.0f;  // m
  float _recoilStrength = 400.0f;
  AuthoredLayerMask _ramObstacleMask;
  engine::Ref<engine::ParticleSystem> _ramMovementFX;
  engine::Ref<engine::ParticleSystem> _obstacleHitFX;
  std::unique_ptr<AI::RoachIdleState> _idleState;
  std::unique_ptr<AI::AlphaChasingState> _chasingState;
  std::unique_ptr<AI::RoachAttackState> _attackingState;
  std::unique_ptr<AI::AlphaRamPreparingState> _preparingState;
  std::unique_ptr<AI::AlphaRamState> _ramState;
  std::unique_ptr<AI::AlphaObstacleHitState> _obstacleHitState;
  std::unique_ptr<AI::AlphaRetreatingState> _retreatingState;
  std::unique_ptr<AI::RoachCirclingState> _circlingState;
  std::unique_ptr<AI::RoachRageState> _rageState;
  std::unique_ptr<AI::AlphaRamAttackState> _ramAttackState;
  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _attackSound;
  std::shared_ptr<const AudioData> _groundAttackSound;
  std::shared_ptr<const AudioData> _runSound;
  std::shared_ptr<const AudioData> _rageSound;
  std::uint32_t _ramObstacleMaskValue = 0;  // _ramObstacleMask, resolved at creation
  std::vector<engine::Collider*> _touching;
  std::vector<IHandleMeleeRecoil*> _knockedThisRam;
};
