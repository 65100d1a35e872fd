/*
 * Resolves one swing of a melee weapon. It gathers the actors around the start point, picks the
 * one most in front of the holder, then goes through them again to damage, push and slow the
 * enemies inside the arc. The first pass must finish before the second, which has to know whose
 * damage to leave to the caller. That main victim is handed back through the enemies list.
 */
#include "game/weapons/BatWeaponObject.h"

#include <algorithm>
#include <limits>

#include "engine/content/TypeBuilder.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/EntityBehaviour.h"
#include "game/weapons/ActorBounds.h"
#include "game/weapons/WeaponData.h"

using namespace engine;

namespace {

// The unit direction from `from` to `to`, then laid flat (not normalised again).
Vector3 FlatDirection(const Vector3& from, const Vector3& to) {
  // Because the length is not restored, a height difference lowers an actor's score: a unit
  // direction of (0, 0.6, 0.8) becomes (0, 0, 0.8).
  const Vector3 u = Normalize(to - from);
  return Vector3{u.x, 0.0f, u.z};
}

}  // namespace

void BatWeaponObject::Describe(TypeBuilder<BatWeaponObject>& type) {
  type.Base<WeaponObject>()
      .Field("_attackRange", &BatWeaponObject::_attackRange)
      .Field("_recoilStrength", &BatWeaponObject::_recoilStrength)
      .Field("_slowDownStrength", &BatWeaponObject::_slowDownStrength);
}

bool BatWeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction,
                                         std::uint32_t shootingMask, ::ShootResult& result,
                                         std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  ActorsAround(startPoint, Data().AttackRadius(), shootingMask, _around);
  const EntityBehaviour* owner = _owner.Get();
  if (!owner || _around.empty()) {
    // With no owner or nobody in reach the swing ends at the weapon's shoot point and names no
    // actor.
    result = ::ShootResult(startPoint, direction, ShootPoint().Position(), nullptr);
    return false;
  }
  const Vector3 holder = owner->transform().Position();
  const Vector3 forward = owner->transform().Forward();

  EntityBehaviour* mainVictim = nullptr;
  // Starting below any possible score lets the first actor take the place, so mainVictim is set by
  // the time it is dereferenced after the loops.
  float mostInFront = -std::numeric_limits<float>::infinity();
  for (EntityBehaviour* actor : _around) {
    // Later actors win ties.
    if (const float front = Dot(FlatDirection(holder, actor->transform().Position()), forward); front >= mostInFront) {
      mostInFront = front;
      mainVictim = actor;
    }
  }

  const float halfArc = _attackRange * 0.5f;
  for (EntityBehaviour* actor : _around) {
    const Vector3 at = actor->transform().Position();
    // The arc in degrees against a dot product keeps every actor for any arc of 2 or more; the
    // angle test below is the one that cuts.
    if (Dot(FlatDirection(holder, at), forward) <= 1.0f - _attackRange) continue;
    auto* enemy = dynamic_cast<EnemyBehaviour*>(actor);
    if (!enemy) continue;
    const Vector3 toEnemy = Normalize(at - holder);
    const float angle = Angle(forward, toEnemy);
    if (angle > halfArc) continue;
    // Closeness falls from 1 on the centre line to 0 at the edge. With an arc of 90, halfArc is
    // 45, and an enemy at 15 degrees gets 1 - 15/45, about 0.67.
    const float closeness = 1.0f - angle / halfArc;
    // The main victim is left out because the caller applies its damage; dealing it here too would
    // hit it twice. At the very edge a side victim still takes MinSideDamage.
    if (enemy != mainVictim) DealDamage(*enemy, std::max(closeness * HitDamage(), MinSideDamage));
    // The main victim is pushed and slowed as well. At the edge the floor of 0.3 leaves a push of
    // 650 * 0.3 = 195 and a slow-down of 0.75 * 0.3 = 0.225.
    const float reaction = std::max(closeness, MinReaction);
    enemy->TakeRecoil(toEnemy * _recoilStrength * reaction);
    enemy->TakeSlowDown(SlowDownTime, _slowDownStrength * reaction);
  }

  const Vector3 victim = mainVictim->transform().Position();
  // The hit point lies on the side facing the holder, one controller radius out from the victim's
  // position.
  const Vector3 surface = victim + Normalize(holder - victim) * ActorBounds::Radius(*mainVictim);
  result = ::ShootResult(startPoint, direction, surface, _around.front());
  enemies.push_back(mainVictim);
  return true;
}
