#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "game/level/LevelPlayer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Fires its authored event when the player comes within Radius of it, measured across the ground
// (height ignored). It fires once per visit: leaving the radius re-arms it.
class SphereTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SphereTrigger>& type);

  engine::AuthoredEvent OnTriggered;
  float Radius = 1.0f;  // m

  void Awake() override;
  void Update() override;

 protected:
  LevelPlayer _player;
  bool _triggered = false;
};
