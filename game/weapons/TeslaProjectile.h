#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/weapons/ProjectileBehaviour.h"

class EntityBehaviour;
class TeslaWeaponObject;

// The lightning bolt: it hops along the scene's tesla gun's chain, first link to last, with a
// shock at each link it reaches and a last one where it ends.
class TeslaProjectile : public ProjectileBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TeslaProjectile>& type);

  static constexpr int ShockPoolSize = 15;

  void Awake() override;
  void Initialize(const ::ShootResult& result) override;
  void Move() override;
  void PlayShockFX(ProjectileBehaviour& projectile);

  void OnDestroy() override;

 private:
  engine::TemplateRef _shockFX;
  engine::Ref<TeslaWeaponObject> _tesla;
  std::vector<engine::Ref<EntityBehaviour>> _targets;
  engine::Ref<EntityBehaviour> _targetPoint;
};
