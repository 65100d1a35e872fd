#pragma once

#include "engine/core/Routine.h"

// Lets weapons slow an actor for a while without knowing its class.
class IHandleSlowDown {
 public:
  virtual ~IHandleSlowDown() = default;
  // Multiplies the actor's speed by `strength` (0 to 1) for `time` seconds of scaled time.
  virtual void TakeSlowDown(float time, float strength) = 0;
  // The staged routine behind TakeSlowDown.
  virtual engine::Routine StartSlowDown(float time, float strength) = 0;
};
