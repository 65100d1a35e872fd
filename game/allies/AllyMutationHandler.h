#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;

// Turns an ally into a monster when a head crab has taken it over: the authored objects swap its
// visible parts, and the monster template, when set, rises in its place (the enemy that the body
// becomes: 750 health, critical hits counting as normal ones) while the ally's own object goes.
class AllyMutationHandler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AllyMutationHandler>& type);

  // Whether a head crab's victim carrying this handler rises as a monster.
  bool CanMutate() const { return static_cast<bool>(_monsterTemplate); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ProcessMutation();
  void RaiseMonster();

  engine::Ref<EntityStats> _stats;
  std::vector<engine::Ref<engine::GameObject>> _objectsToEnable;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;
  engine::TemplateRef _monsterTemplate;
};
