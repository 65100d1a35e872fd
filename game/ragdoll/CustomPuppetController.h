#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Puppet;
class PuppetBalance;
}  // namespace engine

// Knocks a puppet off its feet: as soon as it appears, and again whenever an authored event asks.
class CustomPuppetController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CustomPuppetController>& type);

  void LoseBalance();

  void Start() override;

 private:
  engine::Ref<engine::Puppet> _puppet;
  engine::Ref<engine::PuppetBalance> _puppetBehaviour;
};
