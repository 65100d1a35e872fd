#pragma once

#include "game/ai/AllyChasingState.h"
#include "game/ai/RangerCombatGroup.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// The ranger closes in only to just inside its keeping distance, then stands (or shoots when in
// reach and facing the target).
class RangerChasingState : public AllyChasingState {
 public:
  static void Describe(engine::TypeBuilder<RangerChasingState>& type);

  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  // Authored with the ranger, though the ranger's reach is its AttackRadius: kept so that content
  // and the other ally settings stay alike.
  float _shootRadius = 4.0f;  // m
};

}  // namespace AI
