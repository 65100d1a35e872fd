#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelData;
class LevelDataStorage;
class LevelDataManager;

// The main menu's view of where the player stands: the previous, current and next location and
// markers for the stages of the current location that are reached. Hidden while the tutorial is
// next, when there is no place in the chain to show yet.
class MenuLevelInfo : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<MenuLevelInfo>& type);

  static constexpr const char* StageTrigger = "Trigger";

  void Awake() override;
  void Start() override;

 private:
  void ShowLocations(const LevelDataManager& progress, const LevelData& last, const LevelData& current);
  void ShowStages(const LevelData& current);

  engine::Ref<engine::GameObject> _levelInfo;
  std::vector<engine::Ref<engine::Image>> _levelIcons;  // previous, current, next location
  std::vector<engine::Ref<engine::Image>> _stageIcons;
  std::shared_ptr<const LevelDataStorage> _storage;
  std::string _activeStageIcon;
  std::string _unactiveStageIcon;
  bool _complete = false;
};
