#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/ICombatStatus.h"
#include "game/core/StopWatch.h"

class EntityBehaviour;
class PlayerBehaviour;
class UITracker;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Hands the edge trackers the enemies near the player that the camera does not show, in scan
// order, one each; and tells the music whether a fight is on.
class UITargetPointersController : public engine::Behaviour, public ICombatStatus {
 public:
  static void Describe(engine::TypeBuilder<UITargetPointersController>& type);

  void Awake() override;
  void Update() override;

  // Enemies were within the scan radius at the last scan.
  bool InCombat() const override { return !_enemiesAround.empty(); }

 private:
  void Scan();

  float _scanRadius = 10.0f;  // m
  float _scanRate = 1.0f;     // s before the first scan
  std::vector<engine::Ref<UITracker>> _trackers;
  engine::Ref<PlayerBehaviour> _player;
  StopWatch _scanWatch;
  // Reused by every scan.
  std::vector<EntityBehaviour*> _enemiesAround;
  std::vector<EntityBehaviour*> _offScreen;
};
