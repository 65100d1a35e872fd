#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/level/LevelPlayer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Fires when the player's character enters this object's trigger volume: the authored event first,
// then the code listeners. Any other collider, allies included, is ignored. With InterractOnce it
// fires only the first time, until InterractOnce is given a new value.
class PlayerTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerTrigger>& type);

  engine::AuthoredEvent OnTriggered;
  engine::Event<> OnTriggeredAction;

  bool InterractOnce() const { return _interractOnce; }
  // A new value re-arms the trigger.
  void SetInterractOnce(bool value);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // Runs first on every firing; for kinds that add their own reaction.
  virtual void HandleInterraction() {}

 private:
  LevelPlayer _player;
  bool _interractOnce = false;
  bool _interracted = false;
};
