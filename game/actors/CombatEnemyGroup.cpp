/*
 * Tracks how many of a listed pack are still to die and raises an authored event when the count
 * runs out. Start subscribes to the enemies' death events and sets the count, HandleEnemyDeath
 * lowers it, and OnDestroy takes the subscriptions back so that no enemy calls a destroyed group.
 */
#include "game/actors/CombatEnemyGroup.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"

namespace {

// Read from the object, as an enemy still switched off at the start has not taken its stats yet.
EntityStats* StatsOf(const engine::Ref<EntityBehaviour>& enemy) {
  const EntityBehaviour* actor = enemy.Get();
  return actor ? actor->GetComponent<EntityStats>() : nullptr;
}

}  // namespace

void CombatEnemyGroup::Start() {
  for (const engine::Ref<EntityBehaviour>& enemy : _enemies) {
    if (EntityStats* stats = StatsOf(enemy)) stats->OnDied.Add(this, &CombatEnemyGroup::HandleEnemyDeath);
  }
  _enemiesLeft = static_cast<int>(_enemies.size());
}

void CombatEnemyGroup::OnDestroy() {
  for (const engine::Ref<EntityBehaviour>& enemy : _enemies) {
    if (EntityStats* stats = StatsOf(enemy)) stats->OnDied.Remove(this, &CombatEnemyGroup::HandleEnemyDeath);
  }
}

void CombatEnemyGroup::HandleEnemyDeath() {
  --_enemiesLeft;
  // A pack of three counts down 2, 1, 0 and fires on the third death. Zero or less is tested, so a
  // later death at -1 fires as well.
  if (_enemiesLeft <= 0) OnGroupCleared.Invoke();
}

void CombatEnemyGroup::Describe(engine::TypeBuilder<CombatEnemyGroup>& type) {
  type.Field("OnGroupCleared", &CombatEnemyGroup::OnGroupCleared)
      .Field("_enemies", &CombatEnemyGroup::_enemies)
      .Operation("HandleEnemyDeath", &CombatEnemyGroup::HandleEnemyDeath);
}
