#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponObject.h"

// An effect's hold on one event of the weapon it shows: the weapon authored on the effect, else the
// one the effect is mounted under. Listen when the effect wakes; Stop when it is destroyed.
template <class Effect, class Weapon = WeaponObject>
class WeaponEventListener {
 public:
  using Handler = void (Effect::*)();

  WeaponEventListener(engine::Event<> WeaponObject::*event, Handler handler) : _event(event), _handler(handler) {}

  // Finds the weapon into `weapon` when none is authored there, and listens to it.
  void Listen(Effect& effect, engine::Ref<Weapon>& weapon) {
    if (!weapon) weapon = effect.template GetComponentInParent<Weapon>();
    _effect = &effect;
    _weapon = weapon;
    if (Weapon* listened = _weapon.Get()) (listened->*_event).Add(_effect, _handler);
  }

  void Stop() {
    if (Weapon* listened = _weapon.Get()) (listened->*_event).Remove(_effect, _handler);
    _weapon = nullptr;
  }

 private:
  engine::Event<> WeaponObject::*_event;
  Handler _handler;
  Effect* _effect = nullptr;
  engine::Ref<Weapon> _weapon;
};
