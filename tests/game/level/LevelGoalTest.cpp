/*
 * Checks when a level counts as won and how its progress reads. LevelTaskManager owns a task made
 * from the level file; DestroyMomTask follows deaths by their points, and GetToChopperTask waits
 * for a FinishTrigger. The tests build a scene, attach GoalEvents, step once so that the task
 * starts, then kill enemies or fire the finish. Progress and victory are separate: points move the
 * progress, but the mothers' deaths decide the win.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/DestroyMomTask.h"
#include "game/level/FinishTrigger.h"
#include "game/level/GetToChopperTask.h"
#include "game/level/LevelTaskManager.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

// A mother of `points` named `name`, far from the player so that she gives no birth.
std::string Mother(const std::string& name, int points) {
  return R"({ "name": ")" + name + R"(", "layer": "Enemy", "position": [0, 0, 50], "components": [
    { "type": "EntityStats", "_type": "Enemy", "_maxHealth": 100 },
    { "type": "MomBehaviour", "_points": )" + std::to_string(points) + R"(, "_childTemplate": "templates/mob.json" } ] })";
}

// A stand-in enemy of 10 points.
std::string Mob(const std::string& name, const std::string& extra = "") {
  // The extra text is placed among the keys of the object, so it has to begin with a comma.
  return R"({ "template": "templates/mob.json", "name": ")" + name + R"(")" + extra +
         R"(, "overrides": { "EnemyBehaviour._points": 10 } })";
}

constexpr const char* DestroyMomGoal =
    R"({ "name": "Goal", "components": [ { "type": "LevelTaskManager", "_levelTask": { "type": "DestroyMomTask" } } ] })";

// Counts the controller's completions and failures.
struct GoalEvents {
  // The handlers hold on to this object, so it must stay in place while the manager can still
  // raise events. Attaching it before the first Step means an early completion would be counted
  // too.
  explicit GoalEvents(LevelTaskManager& manager) {
    manager.OnTaskComplated.Add([this] { ++complated; });
    manager.OnTaskFailed.Add([this] { ++failed; });
  }
  int complated = 0;
  int failed = 0;
};

// Three mobs of 10 make 30 enemy points and the mother adds 10, so progress is measured against
// 40. Two dead mobs read 20 / 40 = 0.5, three read 0.75, and the mother brings it to 1.
TEST(DestroyMomTaskTest, CountsTheEnemiesPresentAtTheStartAndOnlyTheMotherWins) {
  LevelScene level;
  level.Build(std::string(PoolerObject) + "," + PlayerObject + "," + Mother("Mother", 10) + "," + Mob("Mob 1") + "," +
              Mob("Mob 2") + "," + Mob("Mob 3") + "," + Mob("Tamed", R"(, "layer": "Ally")") + "," +
              Mob("Sleeper", R"(, "active": false)") + "," + DestroyMomGoal);
  auto& manager = level.Get<LevelTaskManager>("Goal");
  GoalEvents events(manager);
  level.Step();
  ASSERT_EQ(LevelTaskManager::Instance(), &manager);
  auto& task = dynamic_cast<DestroyMomTask&>(*manager.Task());
  EXPECT_EQ(manager.TaskType(), LevelTasksType::ClearingArea);
  EXPECT_EQ(task.EnemiesCount(), 30) << "not the tamed one, the sleeper or the mother's pooled children";
  EXPECT_EQ(task.GetTaskProgress(), 0.0f);

  LevelScene::Kill(level.Named("Mob 1"));
  LevelScene::Kill(level.Named("Mob 2"));
  EXPECT_FLOAT_EQ(task.GetTaskProgress(), 0.5f);
  // The sleeper was inactive when the task counted and the tamed one is on the ally layer, so
  // neither death may move the progress.
  level.Named("Sleeper").SetActive(true);
  LevelScene::Kill(level.Named("Sleeper"));
  LevelScene::Kill(level.Named("Tamed"));
  EXPECT_FLOAT_EQ(task.GetTaskProgress(), 0.5f);
  LevelScene::Kill(level.Named("Mob 3"));
  // Reads 30 with the three counted mobs dead, so it is not the number still to kill. TargetsLeft
  // below likewise reads 10 once the mother is dead.
  EXPECT_EQ(task.EnemiesLeft(), 30);
  EXPECT_FLOAT_EQ(task.GetTaskProgress(), 0.75f);
  EXPECT_EQ(events.complated, 0) << "every ordinary enemy dead, the mother alive";
  EXPECT_FALSE(task.TargetComplated());

  LevelScene::Kill(level.Named("Mother"));
  EXPECT_EQ(events.complated, 1);
  EXPECT_TRUE(task.TargetComplated());
  EXPECT_EQ(task.TargetsLeft(), 10);
  EXPECT_FLOAT_EQ(task.GetTaskProgress(), 1.0f);
}

TEST(DestroyMomTaskTest, TwoMothersWinAtTheSecondDeathAndTheControllerFinishesOnce) {
  LevelScene level;
  level.Build(std::string(PoolerObject) + "," + Mother("Mother 1", 10) + "," + Mother("Mother 2", 10) + "," +
              DestroyMomGoal);
  auto& manager = level.Get<LevelTaskManager>("Goal");
  GoalEvents events(manager);
  level.Step();
  LevelScene::Kill(level.Named("Mother 1"));
  EXPECT_EQ(events.complated, 0);
  LevelScene::Kill(level.Named("Mother 2"));
  EXPECT_EQ(events.complated, 1);
  // The task is already finished, so asking to complete or fail it again must raise no further
  // event.
  manager.ComplateTask();
  manager.FailTask();
  EXPECT_EQ(events.complated, 1);
  EXPECT_EQ(events.failed, 0);
}

TEST(DestroyMomTaskTest, AMotherWorthNothingStillWinsAtHerDeath) {
  LevelScene level;
  // With 0 points and no other enemy the total is 0, so progress cannot be a plain quotient. The
  // win has to come from the death itself, not from progress reaching 1.
  level.Build(std::string(PoolerObject) + "," + Mother("Mother", 0) + "," + DestroyMomGoal);
  GoalEvents events(level.Get<LevelTaskManager>("Goal"));
  level.Step();
  EXPECT_EQ(level.Get<LevelTaskManager>("Goal").Task()->GetTaskProgress(), 0.0f) << "nothing counted reads 0";
  LevelScene::Kill(level.Named("Mother"));
  EXPECT_EQ(events.complated, 1);
}

TEST(GetToChopperTaskTest, TheFinishWinsOnceEvenWhenItFiresAgain) {
  LevelScene level;
  // The finish sits under an inactive parent and is fired by a direct call. Its own OnTriggered
  // calls TriggerFinish again, so one firing may already ask for the win more than once.
  level.Build(std::string(PlayerObject) + R"(,
    { "name": "Landing zone", "active": false, "children": [ { "id": "finish", "name": "Finish", "components": [
      { "type": "FinishTrigger", "Radius": 2,
        "OnTriggered": [ { "target": "finish", "component": "FinishTrigger", "operation": "TriggerFinish" } ] } ] } ] },
    { "name": "Goal", "components": [ { "type": "LevelTaskManager", "_levelTask": { "type": "GetToChopperTask" } } ] })");
  auto& manager = level.Get<LevelTaskManager>("Goal");
  GoalEvents events(manager);
  level.Step();
  EXPECT_EQ(manager.TaskType(), LevelTasksType::Running);
  EXPECT_EQ(manager.Task()->GetTaskProgress(), 0.0f);

  auto& finish = level.Get<FinishTrigger>("Finish");
  finish.TriggerFinish();
  finish.TriggerFinish();
  EXPECT_EQ(events.complated, 1);
  EXPECT_EQ(manager.Task()->GetTaskProgress(), 1.0f);
}

}  // namespace
}  // namespace leveltest
