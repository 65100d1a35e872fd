#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponObject.h"

// The lightning gun: its ray strikes a first actor (the caller's full hit), then the discharge
// hops to up to _maxTargets further actors beyond it, one every _applyDamageDeley seconds, each
// weaker than the last. A large first target takes three extra strikes.
class TeslaWeaponObject : public WeaponObject {
 public:
  static void Describe(engine::TypeBuilder<TeslaWeaponObject>& type);

  static constexpr int BossStrikes = 3;
  static constexpr int SparkPoolSize = 10;
  static constexpr float SparkLead = 0.1f;  // s from a strike's spark to its damage
  static constexpr float SparkInset = 0.333f;  // m inside the target's surface

  // The current chain: the first actor struck, then the further ones. Replaced by every shot
  // that strikes an actor; a running chain reads the new one.
  std::vector<engine::Ref<EntityBehaviour>> ChainTargets;

  void Start() override;

  bool GetEnemiesToDamage(const engine::Vector3& startPoint, const engine::Vector3& direction,
                          std::uint32_t shootingMask, ::ShootResult& result,
                          std::vector<EntityBehaviour*>& enemies) override;
  // The further links beyond `entity`: actors in a sphere of _attackRadius whose centre lies
  // _attackRadius beyond it, seen from this weapon, in the order found. Fills `targets`.
  void GetTargetsToDamage(const EntityBehaviour& entity, std::uint32_t shootingMask,
                          std::vector<EntityBehaviour*>& targets) const;
  // The mother, the alpha roach and any ILargeTarget.
  static bool IsLargeTarget(const EntityBehaviour& entity);

 private:
  engine::Routine ApplyDamageDeleyed();
  engine::Routine ApplyBossDamageDeleyed();
  // Spawns the spark on the surface of the chain's first actor.
  void SpawnSpark(const EntityBehaviour& target) const;

  engine::TemplateRef _hitFX;
  float _attackRadius = 4.0f;            // m
  float _applyDamageDeley = 0.1f;        // s
  float _applyBossDamageDeley = 0.2f;    // s
  int _maxTargets = 4;
  std::vector<EntityBehaviour*> _further;  // reused by every shot
};
