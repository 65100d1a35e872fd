/*
 * Listens for the ally's OnBecameMonster event from Awake to OnDestroy. When it fires, the
 * authored objects are switched on and off first, and then the monster is created from the
 * template and replaces the ally.
 */
#include "game/allies/AllyMutationHandler.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityStats.h"

using namespace engine;

void AllyMutationHandler::Awake() {
  if (EntityStats* stats = _stats.Get()) stats->OnBecameMonster.Add(this, &AllyMutationHandler::ProcessMutation);
}

void AllyMutationHandler::OnDestroy() {
  // Takes back the subscription made in Awake, so the stats do not call a destroyed handler.
  if (EntityStats* stats = _stats.Get()) stats->OnBecameMonster.Remove(this, &AllyMutationHandler::ProcessMutation);
}

void AllyMutationHandler::ProcessMutation() {
  for (const Ref<GameObject>& object : _objectsToEnable) {
    if (GameObject* shown = object.Get()) shown->SetActive(true);
  }
  for (const Ref<GameObject>& object : _objectsToDisable) {
    if (GameObject* hidden = object.Get()) hidden->SetActive(false);
  }
  RaiseMonster();
}

void AllyMutationHandler::RaiseMonster() {
  // Without a template the mutation ends with the swapped parts, and the ally's own object stays
  // active.
  if (!_monsterTemplate) return;
  GameObject* monster = _monsterTemplate.Instantiate(world(), transform().Position(), transform().Rotation());
  if (!monster) return;
  if (auto* enemy = monster->GetComponent<EnemyBehaviour>()) enemy->IgnoreCriticalDamage = true;
  if (auto* stats = monster->GetComponent<EntityStats>()) stats->BecomeMonster();
  // Comes last, so the ally disappears only when its replacement exists; if Instantiate returns
  // null, the ally stays.
  gameObject().SetActive(false);
}

void AllyMutationHandler::Describe(TypeBuilder<AllyMutationHandler>& type) {
  type.Field("_stats", &AllyMutationHandler::_stats)
      .Field("_objectsToEnable", &AllyMutationHandler::_objectsToEnable)
      .Field("_objectsToDisable", &AllyMutationHandler::_objectsToDisable)
      .Field("_monsterTemplate", &AllyMutationHandler::_monsterTemplate);
}
