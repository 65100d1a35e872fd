#pragma once

#include <memory>
#include <vector>

#include "game/allies/BaseAllyBehaviour.h"

namespace AI {
class AllyAttackState;
class AllyChasingState;
class AllyIdleState;
class AllyMoveCheckPointState;
class AllyMoveToPlayerState;
class AllyRetreatPlayerState;
}  // namespace AI

// The melee ally: it keeps to the player's melee point and strikes everything round its damage
// point, pushing and slowing each enemy it hits, not only its target.
class MeleeAllyBehaviour : public BaseAllyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<MeleeAllyBehaviour>& type);

  static const int IsMeleeAttackParam;

  MeleeAllyBehaviour();
  ~MeleeAllyBehaviour() override;

  engine::Transform* PlayerPosition() const override;
  BaseAllyBehaviour* AnotherAlly() const override { return _ranger.Get(); }

  void Awake() override;
  void Start() override;

 protected:
  engine::Routine ApplyDamageDeleyed(float deley) override;

 private:
  float _applyDamageRadius = 1.0f;  // m round the damage point
  engine::Ref<engine::Transform> _damagePoint;
  float _recoildStrength = 100.0f;
  float _slowDownStrengh = 0.75f;
  std::unique_ptr<AI::AllyIdleState> _idleState;
  std::unique_ptr<AI::AllyRetreatPlayerState> _retreatPlayerState;
  std::unique_ptr<AI::AllyMoveCheckPointState> _moveToCheckpointState;
  std::unique_ptr<AI::AllyMoveToPlayerState> _moveToPlayerState;
  std::unique_ptr<AI::AllyChasingState> _chasingState;
  std::unique_ptr<AI::AllyAttackState> _attackState;
  engine::Ref<BaseAllyBehaviour> _ranger;
  // The enemies of one strike, apart from the target search's buffer.
  std::vector<EntityBehaviour*> _struck;
};
