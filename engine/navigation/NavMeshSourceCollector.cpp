/*
 * Turns the static colliders of a world into world-space boxes for the navigation mesh build. Each
 * collider passes a filter, is measured in its own axes, and is then scaled and posed through its
 * transform. The result is a snapshot with an empty triangle list: colliders moved later do not
 * change it.
 */
#include "engine/navigation/NavMeshSourceCollector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

bool IsStaticSolid(const Collider& collider, std::uint32_t layerMask) {
  if (!collider.IsLive() || collider.IsTrigger()) return false;
  // The layer is a bit index: layer 3 passes only if the mask contains 8.
  if (((layerMask >> static_cast<unsigned>(collider.gameObject().Layer())) & 1u) == 0) return false;
  const Rigidbody* body = collider.AttachedRigidbody();
  // A kinematic body counts as static, so its collider enters where it stands now.
  return !body || body->IsKinematic();
}

// Half extents, in the collider's own axes, of the shape's local box before the object's scale.
Vector3 LocalHalfExtents(const Collider& collider) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->Size() * 0.5f;
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return Vector3{sphere->Radius()};
  if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    Vector3 half{capsule->Radius()};
    half[capsule->Direction()] = std::max(capsule->Radius(), capsule->Height() * 0.5f);
    return half;
  }
  // Other collider types, such as CharacterController, get zero, which the caller skips.
  return Vector3{0.0f};
}

}  // namespace

NavMeshSource CollectNavMeshSource(const World& world, std::uint32_t layerMask, std::string name) {
  NavMeshSource source;
  source.name = std::move(name);
  std::vector<Collider*> colliders;
  world.FindObjectsOfType(colliders);
  for (const Collider* collider : colliders) {
    if (!IsStaticSolid(*collider, layerMask)) continue;
    const Vector3 half = LocalHalfExtents(*collider);
    if (half == Vector3{0.0f}) continue;
    const Transform& transform = collider->transform();
    const Vector3 scale = transform.LossyScale();
    // A mirrored object has a negative scale, but half extents must not be: 0.5 at scale -4 gives
    // 2.
    source.boxes.push_back(NavMeshBox{transform.TransformPoint(collider->Center()),
                                      {std::fabs(half.x * scale.x), std::fabs(half.y * scale.y),
                                       std::fabs(half.z * scale.z)},
                                      transform.Rotation(),
                                      NavMeshAreas::Walkable});
  }
  return source;
}

}  // namespace engine
