/*
 * Puts one test ahead of the common chase: a cooled-down ram at a distant victim is taken first,
 * and otherwise the inherited Transition decides.
 */
#include "game/ai/AlphaChasingState.h"

#include "engine/content/TypeBuilder.h"
#include "game/ai/AlphaCombatGroup.h"
#include "game/ai/StateGroup.h"
#include "game/enemies/AlphaRoach.h"

namespace AI {

void AlphaChasingState::Transition() {
  auto& alpha = EntityAs<AlphaRoach>();
  if (alpha.TargetExist() && alpha.RamWatch.Time() >= alpha.RamRate() && alpha.DistanceToTarget() > alpha.DistanceToRam()) {
    // Cooldown restarts at the choice, so a ram that ends stunned is also followed by a wait.
    alpha.RamWatch.Reset();
    Group()->ChangeState(AlphaCombatGroup::RamPreparingState);
    return;
  }
  RoachChasingState::Transition();
}

void AlphaChasingState::Describe(engine::TypeBuilder<AlphaChasingState>& type) { type.Base<RoachChasingState>(); }

}  // namespace AI
