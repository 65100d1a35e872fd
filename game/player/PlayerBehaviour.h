#pragma once

#include "engine/core/Ref.h"
#include "game/actors/HumanBehaviour.h"

class PlayerAimBehaviour;

// The player's character: the one instance through which the rest of the game finds the player.
// For now it holds what the enemies need (the single instance and the aim that counts dead
// allies); steering from the joystick, regeneration, blocking and revival join it later.
class PlayerBehaviour : public HumanBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerBehaviour>& type);
  // Set when the character is created; null once it is destroyed.
  static PlayerBehaviour* Instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  PlayerAimBehaviour* Aim() const { return _aim; }

  // The revival after an ad-paid resurrection: back to full health.
  void Ressurect();

 private:
  static inline engine::Ref<PlayerBehaviour> _instance;
  PlayerAimBehaviour* _aim = nullptr;
};
