#pragma once

#include <string>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerBehaviour;
class WeaponObject;

// The on-screen countdown of a lent bonus weapon: a radial fill that empties over the lend, and
// the weapon's icon. A new lend restarts the count with its own time.
class WeaponBonusWatch : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<WeaponBonusWatch>& type);

  engine::AuthoredEvent OnBonusStarted;
  engine::AuthoredEvent OnBonusFinished;

  engine::Ref<engine::Image> Timer;  // radial fill: the share of the lend still to come
  engine::Ref<engine::Image> Icon;
  std::string MinigunIcon;  // pictures
  std::string RocketIcon;

  bool Counting() const { return _timer.IsActive(); }

  void HandleWeaponEquiped(WeaponObject& weapon, float time);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<PlayerBehaviour> _player;
  // Running from the start with a target of 0, so OnBonusFinished fires once in the first frame.
  StopWatch _timer{0.0f, true};
  float _targetTime = 0.0f;  // s
};
