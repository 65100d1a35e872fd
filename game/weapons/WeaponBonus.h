#pragma once

#include "engine/core/Ref.h"
#include "game/items/ConsumableItem.h"

class PlayerAimBehaviour;
class WeaponObject;

// A pickup that lends the player a stronger weapon of the scene for a time; the player's aim
// gives back the weapon held before when the time is up.
class WeaponBonus : public ConsumableItem {
 public:
  static void Describe(engine::TypeBuilder<WeaponBonus>& type);

  WeaponObject* Weapon() const { return _weapon.Get(); }
  float Time() const { return _time; }

  void Start() override;

 protected:
  void HandleInterraction() override;

 private:
  engine::Ref<WeaponObject> _weapon;
  float _time = 0.0f;  // s
  engine::Ref<PlayerAimBehaviour> _playerAim;
};
