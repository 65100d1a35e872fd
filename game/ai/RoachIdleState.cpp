/*
 * Describes the idle state to content with State as its base and no fields.
 */
#include "game/ai/RoachIdleState.h"

#include "engine/content/TypeBuilder.h"

namespace AI {

void RoachIdleState::Describe(engine::TypeBuilder<RoachIdleState>& type) { type.Base<State>(); }

}  // namespace AI
