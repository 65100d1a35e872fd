#pragma once

#include <memory>
#include <vector>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Routine.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/MyTimer.h"
#include "game/core/StopWatch.h"

namespace engine {
class ParticleSystem;
}

struct AudioData;

// A stationary creature that holds a place: it strikes at a fixed rhythm, whether or not anyone
// is near, into a cone in front of it. Only the player's side standing inside the cone's angle and
// reach (the reach grows with the cork's Z scale) is hurt.
class CorkBehaviour : public EnemyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CorkBehaviour>& type);

  // Fired after the cork's death step.
  engine::AuthoredEvent OnDiedEvent;

  CorkBehaviour();

  void Awake() override;
  void Update() override;

  // The reach of a strike (m): the authored radius times the cork's local Z scale.
  float StrikeReach() const;

 protected:
  void ProcessDeath() override;

 private:
  engine::Routine ApplyDamage();
  void PlayOnce(const std::shared_ptr<const AudioData>& sound);

  float _attackRate = 1.0f;              // s between strikes
  float _attackAnimationLength = 0.32f;  // s
  float _attackRange = 90.0f;            // degrees: the cone's full opening
  float _attackRadius = 1.0f;            // m before scaling
  float _damage = 1.0f;                  // health points
  engine::ParticleSystem* _hitParticles = nullptr;
  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _attackSound;
  StopWatch _findTargetWatch{0.0f, true};
  MyTimer _attackTimer;
  // Who a strike reaches, copied out of the search: a victim's death may search again.
  std::vector<EntityBehaviour*> _struck;
};
