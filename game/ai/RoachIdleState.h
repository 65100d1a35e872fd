#pragma once

#include "game/ai/RoachNonCombatGroup.h"
#include "game/ai/State.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// Waiting for a target: its group's conditions scan for one every ScanRate seconds.
class RoachIdleState : public InterruptedState {
 public:
  static void Describe(engine::TypeBuilder<RoachIdleState>& type);
  std::string_view Name() const override { return RoachNonCombatGroup::IdleState; }
};

}  // namespace AI
