/*
 * Turns the enemies found at the start into two point totals, one for the mothers and one for the
 * rest, and listens for each one's death. The death handlers add the dead actor's points to the
 * matching gained count. Only the mothers' count completes the task, while the progress is read
 * from both.
 */
#include "game/level/DestroyMomTask.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/enemies/MomBehaviour.h"
#include "game/level/LevelTaskManager.h"

// Takes back the subscriptions made in StartTask, so that no actor outliving the task calls into a
// freed object; actors already gone read as null and are skipped.
DestroyMomTask::~DestroyMomTask() {
  for (const engine::Ref<MomBehaviour>& mother : _targetEnemies) {
    if (EntityStats* stats = mother ? mother->Stats() : nullptr) {
      stats->OnDiedCB.Remove(this, &DestroyMomTask::HandleTargetDeath);
    }
  }
  for (const engine::Ref<EnemyBehaviour>& enemy : _enemies) {
    if (EntityStats* stats = enemy ? enemy->Stats() : nullptr) {
      stats->OnDiedCB.Remove(this, &DestroyMomTask::HandleEnemyDeath);
    }
  }
}

void DestroyMomTask::StartTask() {
  std::vector<EnemyBehaviour*> found;
  _taskManager->world().FindObjectsOfType(found);
  for (EnemyBehaviour* enemy : found) {
    EntityStats* stats = enemy->Stats();
    // Tested before the layer, so a mother is a target on whatever layer she stands and never
    // lands in both lists.
    if (auto* mother = dynamic_cast<MomBehaviour*>(enemy)) {
      _targetEnemies.emplace_back(mother);
      if (stats) stats->OnDiedCB.Add(this, &DestroyMomTask::HandleTargetDeath);
      _targetsCount += mother->Points();
    } else if (enemy->gameObject().Layer() != GameConstants::AllyLayerIndex) {
      // An enemy on the ally layer at the start (a tamed one) is neither counted nor watched.
      _enemies.emplace_back(enemy);
      if (stats) stats->OnDiedCB.Add(this, &DestroyMomTask::HandleEnemyDeath);
      _enemyCount += enemy->Points();
    }
  }
}

int DestroyMomTask::PointsOf(const EntityStats& stats) {
  const auto* enemy = stats.gameObject().GetComponent<EnemyBehaviour>();
  return enemy ? enemy->Points() : 0;
}

void DestroyMomTask::HandleEnemyDeath(EntityStats& stats) { _gainedScore += PointsOf(stats); }

void DestroyMomTask::HandleTargetDeath(EntityStats& stats) {
  // With mothers worth 5 and 3 the total is 8: the first death gives 5, the second 8, which
  // completes the task.
  _targetsLeft += PointsOf(stats);
  if (_targetsLeft >= _targetsCount) _taskManager->ComplateTask();
}

// With 10 enemy points and 10 mother points counted, 5 points gained read 5 / 20 = 0.25.
float DestroyMomTask::GetTaskProgress() const {
  // Nothing counted reads 0.
  return engine::Mathf::InverseLerp(0.0f, static_cast<float>(_enemyCount + _targetsCount),
                                    static_cast<float>(_gainedScore + _targetsLeft));
}

void DestroyMomTask::Describe(engine::TypeBuilder<DestroyMomTask>& type) { type.Base<LevelTask>(); }
