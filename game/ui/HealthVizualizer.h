#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class EntityStats;

namespace engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine

// The two-step overlay of the player's wounds: a hit that leaves the player within one point of
// full health enters the light overlay (_step1), a deeper one the heavy overlay (_step2); healing
// steps heavy to light to none; death and the level's end switch both off.
class HealthVizualizer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<HealthVizualizer>& type);

  // Healing has cleared the overlay.
  engine::Event<> OnFullHP;
  // Every hit on the player.
  engine::Event<> OnHitted;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The overlay shown now, or null.
  const engine::Animator* Current() const { return _current.Get(); }

 private:
  void HandleHit();
  void HandleHeal();
  void HandleDeath();
  void HandleLevelFinished(bool victory);

  engine::Ref<engine::Animator> _step1;
  engine::Ref<engine::Animator> _step2;
  engine::Ref<EntityStats> _player;
  engine::Ref<engine::Animator> _current;
};
