#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/effects/WeaponEventListener.h"

class PlayerBehaviour;

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

// The bat's slashes: carried by the player's body rather than the swinging bat, so they keep their
// place while the arm moves. Each announced swing plays the slash that matches the swing the
// player's animation is on.
class BatFX : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<BatFX>& type);

  // The animation's attack number of the left-to-right swing.
  static constexpr int LeftToRightAttack = 1;

  void Awake() override;
  void OnDestroy() override;

 private:
  void HandlePreShoot();

  engine::Ref<WeaponObject> _bat;
  WeaponEventListener<BatFX> _preShotListener{&WeaponObject::OnPreShoot, &BatFX::HandlePreShoot};
  engine::Ref<engine::ParticleSystem> _slashLR;
  engine::Ref<engine::ParticleSystem> _slashRL;
  engine::Vector3 _offset{0.0f};
  engine::Ref<PlayerBehaviour> _player;
};
