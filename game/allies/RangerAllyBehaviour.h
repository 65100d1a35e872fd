#pragma once

#include <memory>
#include <string_view>

#include "game/allies/BaseAllyBehaviour.h"

namespace AI {
class AllyIdleState;
class AllyMoveCheckPointState;
class AllyRetreatPlayerState;
class RangerAttackState;
class RangerChasingState;
class RangerCombatStandingState;
class RangerMoveToPlayerState;
}  // namespace AI

// The ranged ally: it keeps to the player's ranger point, fights from a distance and fires
// volleys of separately spread shots through its shooting component, hurting only the other side.
class RangerAllyBehaviour : public BaseAllyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<RangerAllyBehaviour>& type);

  RangerAllyBehaviour();
  ~RangerAllyBehaviour() override;

  engine::Transform* PlayerPosition() const override;
  BaseAllyBehaviour* AnotherAlly() const override { return _melee.Get(); }
  std::string_view AttackState() const;

  void Awake() override;

  // `startDirection` turned up by up to _spreadVertical and sideways by up to _spreadHorizontal
  // (radians), both drawn; the sideways turn reuses the turned X, so it is nearly, not exactly, a
  // rotation.
  engine::Vector3 GetSpreadDirection(const engine::Vector3& startDirection) const;

 protected:
  engine::Routine ApplyDamageDeleyed(float deley) override;

 private:
  float _slowDownStrengh = 0.75f;
  int _bulletCount = 1;
  float _spreadHorizontal = 0.0f;  // rad
  float _spreadVertical = 0.0f;    // rad
  std::unique_ptr<AI::AllyIdleState> _idleState;
  std::unique_ptr<AI::AllyRetreatPlayerState> _retreatPlayerState;
  std::unique_ptr<AI::AllyMoveCheckPointState> _moveToCheckpointState;
  std::unique_ptr<AI::RangerMoveToPlayerState> _moveToPlayerState;
  std::unique_ptr<AI::RangerCombatStandingState> _standingState;
  std::unique_ptr<AI::RangerChasingState> _chasingState;
  std::unique_ptr<AI::RangerAttackState> _attackState;
  engine::Ref<BaseAllyBehaviour> _melee;
};
