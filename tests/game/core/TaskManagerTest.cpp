#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/TaskManager.h"

TEST(TaskManagerTest, RunsCeilOfLifeTimeOverStepTimesAndIsRemovedBeforeRunningAgain) {
  struct Case {
    float lifeTime, step;
    int runs;
  };
  for (const Case c : {Case{0.75f, 0.25f, 3}, Case{0.0f, 0.25f, 0}, Case{1.0f, 0.3f, 4}, Case{1.0f, 0.25f, 4}}) {
    TaskManager tasks;
    int runs = 0;
    std::vector<float> seenTimes;
    tasks.AddTask("Attack", c.lifeTime, [&] {
      ++runs;
      seenTimes.push_back(tasks.GetTaskTime("Attack"));
    });
    EXPECT_TRUE(tasks.ContainsTask("Attack"));
    for (int i = 0; i < c.runs + 1; ++i) tasks.UpdateTasks(c.step);
    EXPECT_EQ(runs, c.runs) << c.lifeTime << " / " << c.step;
    EXPECT_FALSE(tasks.ContainsTask("Attack"));
    if (!seenTimes.empty()) {
      EXPECT_EQ(seenTimes.front(), 0.0f) << "the first run sees no elapsed time";
    }
  }
}

TEST(TaskManagerTest, AddingARegisteredNameLeavesTheRunningTaskUntouched) {
  TaskManager tasks;
  int first = 0;
  int second = 0;
  tasks.AddTask("Attack", 1.0f, [&] { ++first; });
  tasks.UpdateTasks(0.25f);
  tasks.AddTask("Attack", 10.0f, [&] { ++second; });
  tasks.UpdateTasks(0.25f);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
  EXPECT_FLOAT_EQ(tasks.GetTaskTime("Attack"), 0.5f);
  EXPECT_EQ(tasks.GetTaskTime("Unknown"), 0.0f);
  EXPECT_TRUE(TaskManager().GetTasks().empty());
}

TEST(TaskManagerTest, ChangesFromInsideACallbackAreQueuedToTheNextUpdate) {
  TaskManager tasks;
  std::vector<std::string> log;
  int jumps = 0;
  tasks.AddTask("Jump", 10.0f, [&] {
    log.push_back("Jump");
    if (++jumps == 1) {
      // Two adds of one new name: the first counts, the second is dropped.
      tasks.AddTask("Attaching", 2.0f, [&] { log.push_back("Attaching#1"); });
      tasks.AddTask("Attaching", 2.0f, [&] { log.push_back("Attaching#2"); });
      tasks.RemoveTask("Attaching");  // only queued: ignored
      EXPECT_FALSE(tasks.ContainsTask("Attaching"));
    }
  });
  tasks.AddTask("Emote", 10.0f, [&] {
    log.push_back("Emote");
    tasks.RemoveTask("Emote");
    EXPECT_TRUE(tasks.ContainsTask("Emote")) << "removal waits for the next update";
  });

  tasks.UpdateTasks(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Jump", "Emote"}));
  log.clear();
  tasks.UpdateTasks(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Jump", "Attaching#1"}));
  EXPECT_EQ(tasks.GetTasks(), (std::vector<std::string>{"Jump", "Attaching"}));
}

TEST(TaskManagerTest, OutsideAnUpdateAQueuedDuplicateDoesNotReplaceTheRegisteredTask) {
  // A callback queues "Attack" while it is not registered; between updates, code registers
  // "Attack" at once. Now the name is both registered and queued, the one case in which a further
  // add outside an update meets a registered name: it must neither register it a second time nor
  // replace the running task, and the queued one is dropped at the next update.
  TaskManager tasks;
  int queued = 0;
  int registered = 0;
  int later = 0;
  tasks.AddTask("Jump", 1.0f, [&] {
    if (!tasks.ContainsTask("Attack")) tasks.AddTask("Attack", 5.0f, [&] { ++queued; });
  });
  tasks.UpdateTasks(0.25f);
  tasks.AddTask("Attack", 1.0f, [&] { ++registered; });
  tasks.AddTask("Attack", 5.0f, [&] { ++later; });
  EXPECT_EQ(tasks.GetTasks(), (std::vector<std::string>{"Jump", "Attack"}));
  tasks.UpdateTasks(0.25f);
  EXPECT_EQ(tasks.GetTasks(), (std::vector<std::string>{"Jump", "Attack"}));
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(queued, 0);
  EXPECT_EQ(later, 0);
  EXPECT_FLOAT_EQ(tasks.GetTaskTime("Attack"), 0.25f);
}
