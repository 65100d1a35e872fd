#pragma once

#include <string_view>

#include "game/ai/State.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace AI {

// A roar in place, forced on the machine from outside its groups; then chasing, or idle without
// a living target.
class RoachRageState : public State {
 public:
  static void Describe(engine::TypeBuilder<RoachRageState>& type);
  static constexpr std::string_view StateName = "RoachRage";
  std::string_view Name() const override { return StateName; }

  void Enter() override;
  void LogicUpdate() override;
  void Transition() override;
  void Exit() override;

 private:
  float _rageTime = 0.0f;  // s
  MyTimer _timer;
};

}  // namespace AI
