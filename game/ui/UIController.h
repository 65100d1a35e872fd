#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// The level's panels as its run goes: the start panel until the run starts, the in-level panel
// while it lasts, then the defeat panel, or the victory panel followed by the loot panel (or, with
// `_skipCollectionMenu`, the main menu) after the victory banner's time.
class UIController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIController>& type);

  static constexpr float VictoryBannerSeconds = 4.0f;  // of scaled time

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelStarted();
  void OnLevelFinished(bool result);

 private:
  engine::Routine FinishLevel();

  engine::Ref<engine::GameObject> _startUI;
  engine::Ref<engine::GameObject> _levelProgressUI;
  engine::Ref<engine::GameObject> _victoryUI;
  engine::Ref<engine::GameObject> _loseUI;
  engine::Ref<engine::GameObject> _collectionUI;
  bool _skipCollectionMenu = false;
  bool _complete = false;
};
