#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Animator;
}

// Plays the coin effect of every listed animator at once, from an authored event.
class CoinVisualTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CoinVisualTrigger>& type);

  static constexpr const char* TriggerParam = "Trigger";

  void TriggerAnimations();

 private:
  std::vector<engine::Ref<engine::Animator>> _animators;
};
