#pragma once

#include "engine/core/Ref.h"
#include "game/level/LevelTask.h"

class FinishTrigger;

// Reach the helicopter: the level is won when its finish trigger fires.
class GetToChopperTask : public LevelTask {
 public:
  static void Describe(engine::TypeBuilder<GetToChopperTask>& type);

  ~GetToChopperTask() override;

  LevelTasksType Type() const override { return LevelTasksType::Running; }
  // 0 until the finish is reached, then 1.
  float GetTaskProgress() const override { return _progress; }
  std::string_view ToString() const override { return "GetToChopperTask"; }

 protected:
  void StartTask() override;

 private:
  void HandleFinish();

  engine::Ref<FinishTrigger> _finishTrigger;
  float _progress = 0.0f;
};
