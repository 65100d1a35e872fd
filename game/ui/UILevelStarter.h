#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"

namespace engine {
class GameObject;
class Graphic;
template <class T>
class TypeBuilder;
}  // namespace engine

// The level's start control: the run begins once the player has held the primary pointer on the
// target for `_timeToStart`. A press that began anywhere else never counts, even when it slides
// onto the target: the player lifts and presses again. The interface ray cast of the world's
// event system finds what lies under the pointer.
class UILevelStarter : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UILevelStarter>& type);

  static constexpr float DefaultTimeToStart = 0.5f;  // s of scaled time

  engine::Event<> OnLevelStarted;

  void Awake() override;
  void Update() override;

  void StartLevel();
  // Whether the pointer is over the target and over nothing else of the interface.
  bool OnCastTarget();

  // For a driver that holds the control as a player would.
  const engine::GameObject* CastTarget() const { return _castTarget.Get(); }

 private:
  engine::Ref<engine::GameObject> _castTarget;
  float _timeToStart = DefaultTimeToStart;
  StopWatch _holdTimer{0.0f, false};
  bool _invalidCast = false;
  std::vector<engine::Graphic*> _hits;  // kept between frames, so the cast does not allocate
  bool _complete = false;
};
