#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class EntityStats;

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

// Switches an actor's outline off when it dies ("_Threshold" to 0 on each of its renderers).
class OverDrawController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<OverDrawController>& type);

  static constexpr const char* ThresholdProperty = "_Threshold";

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleDeath();

  std::vector<engine::Ref<engine::Renderer>> _renderers;
  engine::Ref<EntityStats> _entity;
};
