#pragma once

#include "game/ai/AllyNonCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// A place for a scripted walk to a check point: registered, but no transition of the allies
// enters it, and it moves nothing; while in it only the group's conditions run.
class AllyMoveCheckPointState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<AllyMoveCheckPointState>& type);
  std::string_view Name() const override { return AllyNonCombatGroup::MoveToCheckPointState; }
};

}  // namespace AI
