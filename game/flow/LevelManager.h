#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// One level run. For now it holds the run's flags and its start, which actors wait for; victory,
// defeat, pausing, revival and the bookkeeping around them join it later.
class LevelManager : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<LevelManager>& type);
  // Set when the manager is created; null once it is destroyed.
  static LevelManager* Instance() { return _instance.Get(); }
  // Whether actors may act: the run has started, or the scene has no level run at all (a test
  // arena, a menu backdrop), so nothing is waited for.
  static bool ActorsMayAct() {
    const LevelManager* manager = Instance();
    return !manager || manager->LevelStarted();
  }

  engine::Event<> OnLevelStarted;

  void Awake() override;
  void OnDestroy() override;

  // Fires OnLevelStarted the first time only.
  void StartLevel();

  bool LevelStarted() const { return _levelStarted; }
  bool LevelFinished() const { return _levelFinished; }
  bool GamePaused() const { return _gamePaused; }

 private:
  static inline engine::Ref<LevelManager> _instance;
  bool _levelStarted = false;
  bool _levelFinished = false;
  bool _gamePaused = false;
};
