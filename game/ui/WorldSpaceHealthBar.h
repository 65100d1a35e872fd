#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class EntityStats;

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

// A bar floating over an actor (its _entity, or the actor above it when unset): shown after every change of its health, hidden again _hideDeley
// seconds (scaled) after the last one, hidden at death. A boss's bar is authored _alwaysShown, so
// the player never loses track of how much of her is left.
class WorldSpaceHealthBar : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WorldSpaceHealthBar>& type);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  bool BarShown() const;

 private:
  void HandleHealthChanged();
  void HandleDeath();
  void ShowHealth();
  void ShowBar(bool shown);
  engine::Routine HideDeleyed();

  engine::Ref<EntityStats> _entity;
  engine::Ref<engine::GameObject> _bar;
  engine::Ref<engine::Image> _healthBar;
  float _hideDeley = 2.0f;  // s
  bool _alwaysShown = false;
  engine::RoutineHandle _routine;
};
