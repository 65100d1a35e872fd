#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Switches on a list of objects a while after it is asked to, for reveals a designer times by
// hand (a door after a wave, a hint after a pause).
class EnableDelayed : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EnableDelayed>& type);

  void EnableWithDelay();

 private:
  engine::Routine EnableAfterDelay();

  std::vector<engine::Ref<engine::GameObject>> _objectsToActive;
  float TimeToEnable = 1.0f;
  engine::RoutineHandle _enableRoutine;
};
