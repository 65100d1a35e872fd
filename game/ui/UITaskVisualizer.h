#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class LevelData;

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

// The goal banner: the level's stage as up to three indicators (the current one plays "Deleyed"),
// then, _taskShowingDeley seconds in, the panel for the kind of goal (clear the area, or run).
class UITaskVisualizer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UITaskVisualizer>& type);

  void Start() override;

 private:
  engine::Routine ShowTask();
  void ShowStage(int stage);

  std::vector<engine::Ref<engine::Image>> _indicators;
  engine::Ref<engine::GameObject> _clearingAreaUI;
  engine::Ref<engine::GameObject> _runningUI;
  float _taskShowingDeley = 4.0f;  // s
  const LevelData* _currentLevel = nullptr;
};
