#pragma once

#include "game/ai/RoachChasingState.h"

namespace AI {

// The young roach's chase: a sprint once close to its victim.
class TeenRoachChasingState : public RoachChasingState {
 public:
  static void Describe(engine::TypeBuilder<TeenRoachChasingState>& type);

  void LogicUpdate() override;

 private:
  float _boostedSpeed = 4.5f;  // m/s
  float _rangeToBoost = 5.0f;  // m
};

}  // namespace AI
