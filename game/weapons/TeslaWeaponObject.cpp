/*
 * Turns one shot into an immediate hit plus delayed ones. GetEnemiesToDamage hands the first actor
 * to the caller, stores the whole chain in ChainTargets and starts ApplyDamageDeleyed, which
 * damages the links from index 1 on and, for a large first target, starts ApplyBossDamageDeleyed
 * beside it. Both routines read ChainTargets again after their waits, since a later shot may have
 * replaced it or a link may be gone.
 */
#include "game/weapons/TeslaWeaponObject.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/MomBehaviour.h"
#include "game/weapons/ActorBounds.h"
#include "game/weapons/EffectPools.h"
#include "game/weapons/ILargeTarget.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

void TeslaWeaponObject::Describe(TypeBuilder<TeslaWeaponObject>& type) {
  type.Base<WeaponObject>()
      .Field("_hitFX", &TeslaWeaponObject::_hitFX)
      .Field("_attackRadius", &TeslaWeaponObject::_attackRadius)
      .Field("_applyDamageDeley", &TeslaWeaponObject::_applyDamageDeley)
      .Field("_applyBossDamageDeley", &TeslaWeaponObject::_applyBossDamageDeley)
      .Field("_maxTargets", &TeslaWeaponObject::_maxTargets);
}

void TeslaWeaponObject::Start() { EffectPools::Ensure(_hitFX, SparkPoolSize); }

bool TeslaWeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction,
                                           std::uint32_t shootingMask, ::ShootResult& result,
                                           std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  EntityBehaviour* actor = CastShot(startPoint, direction, shootingMask, result);
  if (!actor) return false;
  GetTargetsToDamage(*actor, shootingMask, _further);
  ChainTargets.clear();
  ChainTargets.emplace_back(actor);
  ChainTargets.insert(ChainTargets.end(), _further.begin(), _further.end());
  StartRoutine(ApplyDamageDeleyed());
  // A dead first actor is not reported as a hit, though the chain beyond it has already been
  // started.
  if (actor->Stats() && actor->Stats()->IsDead()) return false;
  enemies.push_back(actor);
  return true;
}

void TeslaWeaponObject::GetTargetsToDamage(const EntityBehaviour& entity, std::uint32_t shootingMask,
                                           std::vector<EntityBehaviour*>& targets) const {
  const Vector3 struck = entity.transform().Position();
  // With the weapon at x = 0, the struck actor at x = 10 and a radius of 4, the centre is x = 14
  // and the sphere spans 10 to 18.
  const Vector3 centre = struck + Normalize(struck - transform().Position()) * _attackRadius;
  ActorsAround(centre, _attackRadius, shootingMask, targets);
  // The struck actor's position lies on the sphere's edge, so it may be found too; it goes before
  // the cut so that it takes no slot from a further link. A negative _maxTargets counts as 0.
  std::erase(targets, &entity);
  if (static_cast<int>(targets.size()) > _maxTargets) targets.resize(static_cast<std::size_t>(std::max(_maxTargets, 0)));
}

bool TeslaWeaponObject::IsLargeTarget(const EntityBehaviour& entity) {
  return dynamic_cast<const MomBehaviour*>(&entity) || dynamic_cast<const AlphaRoach*>(&entity) ||
         dynamic_cast<const ILargeTarget*>(&entity);
}

Routine TeslaWeaponObject::ApplyDamageDeleyed() {
  co_await WaitForSeconds(_applyDamageDeley);
  if (ChainTargets.empty()) co_return;
  if (const EntityBehaviour* first = ChainTargets.front().Get(); first && IsLargeTarget(*first)) {
    StartRoutine(ApplyBossDamageDeleyed());
  }
  for (std::size_t i = 1; i < ChainTargets.size(); ++i) {
    // The divisor grows with the index: a base damage of 30 gives 20 at i = 1, 13.3 at i = 2 and 8
    // at i = 4, before the multiplier.
    const float share = static_cast<float>(i + 1) * 0.75f;
    if (EntityBehaviour* link = ChainTargets[i].Get()) DealDamage(*link, Data().Damage() / share * Data().DamageMultiplier());
    co_await WaitForSeconds(_applyDamageDeley);
  }
}

Routine TeslaWeaponObject::ApplyBossDamageDeleyed() {
  co_await WaitForSeconds(_applyDamageDeley);
  const auto first = [this]() -> EntityBehaviour* {
    EntityBehaviour* target = ChainTargets.empty() ? nullptr : ChainTargets.front().Get();
    return target && target->Stats() && !target->Stats()->IsDead() ? target : nullptr;
  };
  for (int i = 0; i < BossStrikes; ++i) {
    // Looked up on both sides of the wait, because the target may die or be replaced between the
    // spark and its damage.
    const EntityBehaviour* sparked = first();
    if (!sparked) co_return;
    SpawnSpark(*sparked);
    co_await WaitForSeconds(SparkLead);
    if (EntityBehaviour* target = first()) {
      // A base damage of 30 gives 25, 16.7 and 12.5 over the three strikes, before the multiplier.
      DealDamage(*target, Data().Damage() / (static_cast<float>(i + 2) * 0.6f) * Data().DamageMultiplier());
    }
    co_await WaitForSeconds(_applyBossDamageDeley - SparkLead);
  }
}

void TeslaWeaponObject::SpawnSpark(const EntityBehaviour& target) const {
  const float depth = ActorBounds::Radius(target) * target.transform().LossyScale().x - SparkInset;
  EffectPools::Spawn(_hitFX, target.transform().Position() + Random::OnUnitSphere() * depth);
}
