#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PlayerBehaviour;

// The base of every pickup: it acts once, when the player's character walks into its trigger
// volume. Allies and enemies walking through it change nothing.
class ConsumableItem : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ConsumableItem>& type);

  // Fired at pickup, before the pickup's own action.
  engine::Event<> OnInterracted;

  bool Interracted() const { return _interracted; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  // The pickup's action; nothing in the base.
  virtual void HandleInterraction() {}
  // The player's character, looked up again while the scene had none at this pickup's creation.
  PlayerBehaviour* Player();

 private:
  engine::Ref<PlayerBehaviour> _player;
  bool _interracted = false;
};
