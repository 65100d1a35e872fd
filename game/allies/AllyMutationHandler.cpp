#include "game/allies/AllyMutationHandler.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/actors/EntityStats.h"

using namespace engine;

void AllyMutationHandler::Awake() {
  if (EntityStats* stats = _stats.Get()) stats->OnBecameMonster.Add(this, &AllyMutationHandler::ProcessMutation);
}

void AllyMutationHandler::OnDestroy() {
  if (EntityStats* stats = _stats.Get()) stats->OnBecameMonster.Remove(this, &AllyMutationHandler::ProcessMutation);
}

void AllyMutationHandler::ProcessMutation() {
  for (const Ref<GameObject>& object : _objectsToEnable) {
    if (GameObject* shown = object.Get()) shown->SetActive(true);
  }
  for (const Ref<GameObject>& object : _objectsToDisable) {
    if (GameObject* hidden = object.Get()) hidden->SetActive(false);
  }
}

void AllyMutationHandler::Describe(TypeBuilder<AllyMutationHandler>& type) {
  type.Field("_stats", &AllyMutationHandler::_stats)
      .Field("_objectsToEnable", &AllyMutationHandler::_objectsToEnable)
      .Field("_objectsToDisable", &AllyMutationHandler::_objectsToDisable);
}
