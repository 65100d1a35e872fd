/*
 * Registers the alpha's retreat on top of the common one, adding no fields.
 */
#include "game/ai/AlphaRetreatingState.h"

#include "engine/content/TypeBuilder.h"

namespace AI {

void AlphaRetreatingState::Describe(engine::TypeBuilder<AlphaRetreatingState>& type) {
  type.Base<RoachRetreatingState>();
}

}  // namespace AI
