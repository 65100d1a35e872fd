#pragma once

#include "game/ai/AllyMoveToPlayerState.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class RangerAllyBehaviour;

namespace AI {

// The ranger's way back: always along the path, facing its target when it has one, and shooting
// on the way when the target is in reach and straight ahead.
class RangerMoveToPlayerState : public AllyMoveToPlayerState {
 public:
  static void Describe(engine::TypeBuilder<RangerMoveToPlayerState>& type);

  void LogicUpdate() override;
  void Transition() override;

  RangerAllyBehaviour& Ranger() const;
};

}  // namespace AI
