/*
 * Describes the state as a plain State with no authored fields.
 */
#include "game/ai/AllyMoveCheckPointState.h"

#include "engine/content/TypeBuilder.h"

namespace AI {

void AllyMoveCheckPointState::Describe(engine::TypeBuilder<AllyMoveCheckPointState>& type) { type.Base<State>(); }

}  // namespace AI
