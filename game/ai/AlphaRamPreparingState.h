#pragma once

#include "game/ai/AlphaCombatGroup.h"
#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// The roar before a ram: the alpha takes the player's character as its target and turns to it.
class AlphaRamPreparingState : public State {
 public:
  static void Describe(engine::TypeBuilder<AlphaRamPreparingState>& type);
  std::string_view Name() const override { return AlphaCombatGroup::RamPreparingState; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  float _preparingTime = 1.0f;  // s
  MyTimer _preparingTimer;
};

}  // namespace AI
