/*
 * Stores the parts of a shot as they are given; a null actor means that the shot struck none.
 */
#include "game/weapons/ShootResult.h"

#include "game/actors/EntityBehaviour.h"

ShootResult::ShootResult(const engine::Vector3& startPoint, const engine::Vector3& direction,
                         const engine::Vector3& endPoint, EntityBehaviour* hittedObject)
    : StartPoint(startPoint), Direction(direction), EndPoint(endPoint), HittedObject(hittedObject) {}
