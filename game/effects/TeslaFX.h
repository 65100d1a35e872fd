#pragma once

#include <vector>

#include "engine/content/Curve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"
#include "game/effects/WeaponEventListener.h"

class TeslaWeaponObject;

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// The tesla gun's charge: objects that grow along their curves over each fire delay, replayed from
// the start at every shot. Between shots (and before the first) they rest at their curves' end.
class TeslaFX : public engine::Behaviour {
 public:
  struct ParticlesFX {
    static void Describe(engine::TypeBuilder<ParticlesFX>& type);

    engine::Ref<engine::GameObject> Particle;
    engine::Curve ScaleCurve;  // over the fire delay's 0..1
    float Size = 1.0f;         // the scale the curve's value 1 stands for
  };

  static void Describe(engine::TypeBuilder<TeslaFX>& type);

  // Far past any fire delay, so the charge starts at rest.
  static constexpr float RestingTime = 10.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleShot();

  std::vector<ParticlesFX> _scaleableParticles;
  engine::Ref<TeslaWeaponObject> _tesla;
  WeaponEventListener<TeslaFX, TeslaWeaponObject> _shotListener{&WeaponObject::OnShoot, &TeslaFX::HandleShot};
  StopWatch _watch{RestingTime, true};
};
