#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/MyTimer.h"

namespace engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityBehaviour;
class EntityStats;
class PlayerBehaviour;
class ShootingBehaviour;
class WeaponData;
class WeaponObject;

// The player's automatic aim and trigger. Every frame it picks the nearest enemy (or breakable
// object) in sight, turns the character toward it, and when it is in reach and straight ahead
// runs one attack: an aiming pause when the target is new, the pre-shot signal, the "Shoot"
// animation, then the damage, split over the actors one shot reaches and with a critical roll
// that favours wounded enemies. It lends the player bonus weapons for a time, and counts the
// allies that have died in the level.
//
// An attack whose first target is destroyed during the aiming pause ends there: there is nothing
// left to aim at, so neither the pre-shot signal nor the animation runs.
class PlayerAimBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerAimBehaviour>& type);

  static constexpr float EyeAboveMuzzle = 0.2f;          // m
  static constexpr float SightRange = 20.0f;             // m
  static constexpr float DestroyableSearchRadius = 5.0f;  // m
  static constexpr float ShootAngle = 2.5f;              // degrees off the facing
  static constexpr float MaxHitDamage = 999.0f;          // before the upgrade multiplier
  static constexpr float SplitDamageStep = 1.5f;         // the k-th actor reached takes 1/max(1.5k, 1)
  static constexpr float ContactDistance = 1.0f;         // m, the fallback when a shot reaches nobody
  static constexpr float CritRollRange = 100.0f;
  static constexpr float CritHealthFloor = 0.1f;  // health points
  static constexpr float MinCritScale = 0.5f;

  static const int AttackNumberParam;
  static const int IsMeleeParam;

  // Once for every actor an attack damaged.
  engine::Event<EntityBehaviour&> OnAttackComplated;
  // A bonus weapon was lent, for this many seconds.
  engine::Event<WeaponObject&, float> OnBonusEquiped;

  int DeadAllyCount() const { return _allyDeadCount; }
  int AnimationAttackNumber() const { return _animationAttackNumber; }
  ShootingBehaviour* Shootig() const { return _shooting; }
  engine::Transform* WeaponHandler() const { return _weaponHandler.Get(); }
  // False while an attack runs.
  bool AttackFinished() const { return _attackFinished; }

  // The nearest actor on `mask` within `radius` of the player whose own object is the first thing
  // a sight ray from the eye (the player's x and z, the muzzle's height plus EyeAboveMuzzle) meets
  // within SightRange; null for none.
  EntityBehaviour* GetTarget(std::uint32_t mask, float radius);
  // The actors of the highest priority among `enemies` (not empty), in their order; fills
  // `result` (cleared first).
  static void GetPrioritedEnemy(std::span<EntityBehaviour* const> enemies, std::vector<EntityBehaviour*>& result);
  // The critical roll against this enemy: lower is more critical, and a hit is critical below the
  // weapon's CritChance. 100 above the health fraction _healthToCrit.
  float GetCritChance(const EntityBehaviour& enemy) const;
  // Lends `weapon` for `time` seconds; then the weapon held when this lend began comes back.
  void SetBonusWeapon(WeaponObject& weapon, float time);

  // Counts this ally's death once. The allies present before the first frame are added by
  // themselves; others may join through this.
  void AddAlly(EntityStats& ally);
  void ProcesAllyDeath(EntityStats& stats);
  void ProcessWeaponChange();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  WeaponObject* Weapon() const;
  // The candidate of this frame's search, or null.
  EntityBehaviour* SearchTarget(const WeaponData& weapon);
  void Attack(EntityBehaviour& target, const WeaponData& weapon);
  engine::Routine TryShoot();
  // The damage step of an attack begun against `startTarget` (null once it is destroyed).
  void ApplyDamage(const EntityBehaviour* startTarget);
  engine::Routine EnableBonus(engine::Ref<WeaponObject> bonus, float time);

  float _scanTime = 0.0f;  // s after creation before the first search
  AuthoredLayerMask _entityMask;
  float _rotationSpeed = 500.0f;  // degrees per second
  float _healthToCrit = 0.3f;     // health fraction
  engine::Ref<engine::Transform> _weaponHandler;
  engine::Animator* _animator = nullptr;
  PlayerBehaviour* _player = nullptr;
  ShootingBehaviour* _shooting = nullptr;
  std::vector<engine::Ref<EntityStats>> _ally;
  MyTimer _scanTimer;
  std::uint32_t _entityMaskValue = 0;  // _entityMask, resolved at creation
  int _allyDeadCount = 0;
  int _animationAttackNumber = 0;
  bool _attackFinished = true;
  bool _requireDeley = false;
  // Reused every frame, so the search allocates nothing once they have grown.
  std::vector<EntityBehaviour*> _around;
  std::vector<std::pair<float, std::size_t>> _byDistance;  // distance to the player, index in _around
  std::vector<EntityBehaviour*> _prioritised;
  std::vector<EntityBehaviour*> _damaged;
};
