#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/level/LevelTask.h"

class EnemyBehaviour;
class EntityStats;
class MomBehaviour;

// Destroy the mothers: the level is won when the points of the dead mothers reach the points of
// all mothers. The other enemies present at the start only add to the progress. Actors that
// appear later (from pools, or switched on by triggers) are not counted.
class DestroyMomTask : public LevelTask {
 public:
  static void Describe(engine::TypeBuilder<DestroyMomTask>& type);

  ~DestroyMomTask() override;

  LevelTasksType Type() const override { return LevelTasksType::ClearingArea; }
  // The share of all counted points, enemies' and mothers', whose owners have died.
  float GetTaskProgress() const override;
  std::string_view ToString() const override { return "DestroyMomTask"; }

  bool TargetComplated() const { return _targetsLeft >= _targetsCount; }
  int EnemiesCount() const { return _enemyCount; }
  // The points of the mothers that have died (counting up).
  int TargetsLeft() const { return _targetsLeft; }
  // The points of the counted enemies that have died.
  int EnemiesLeft() const { return _gainedScore; }

 protected:
  void StartTask() override;

 private:
  void HandleEnemyDeath(EntityStats& stats);
  void HandleTargetDeath(EntityStats& stats);
  static int PointsOf(const EntityStats& stats);

  std::vector<engine::Ref<MomBehaviour>> _targetEnemies;
  std::vector<engine::Ref<EnemyBehaviour>> _enemies;
  int _enemyCount = 0;
  int _gainedScore = 0;
  int _targetsCount = 0;
  int _targetsLeft = 0;
};
