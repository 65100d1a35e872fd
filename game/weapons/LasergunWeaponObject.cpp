/*
 * Casts one ray through everything within BeamRange and draws two answers from the same hits: the
 * living actors, at most _castCount of them, and the beam's end at the farthest hit. The caller's
 * list is emptied first, so no actor of an earlier shot stays in it.
 */
#include "game/weapons/LasergunWeaponObject.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"

using namespace engine;

void LasergunWeaponObject::Describe(TypeBuilder<LasergunWeaponObject>& type) {
  type.Base<WeaponObject>().Field("_castCount", &LasergunWeaponObject::_castCount);
}

bool LasergunWeaponObject::GetEnemiesToDamage(const Vector3& startPoint, const Vector3& direction,
                                              std::uint32_t shootingMask, ::ShootResult& result,
                                              std::vector<EntityBehaviour*>& enemies) {
  enemies.clear();
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!physics || physics->RaycastAll(startPoint, direction, _hits, BeamRange, shootingMask) == 0) {
    // A beam that meets nothing ends at its own start, so it has no length.
    result = ::ShootResult(startPoint, direction, startPoint, nullptr);
    return false;
  }
  const RaycastHit* farthest = &_hits.front();
  for (const RaycastHit& hit : _hits) {
    if (hit.distance > farthest->distance) farthest = &hit;
    // A full list skips the rest of the step but not the loop, as later hits can still move the
    // end. With _castCount 1 and hits at 5, 12 and 30 m, at most one actor is listed and the beam
    // ends at 30 m.
    if (static_cast<int>(enemies.size()) >= _castCount) continue;
    EntityBehaviour* actor = ActorOn(hit);
    // An actor with several colliders can be hit several times; the search keeps it to one place
    // in the list.
    if (actor && actor->Stats() && actor->Stats()->CurrentHealth() > 0.0f &&
        std::find(enemies.begin(), enemies.end(), actor) == enemies.end()) {
      enemies.push_back(actor);
    }
  }
  result = ::ShootResult(startPoint, direction, farthest->point, enemies.empty() ? nullptr : enemies.front());
  return !enemies.empty();
}
