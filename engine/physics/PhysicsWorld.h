#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // as PhysicsSettings::queriesHitTriggers says
  Ignore,
  Collide,
};

// The physics of one world, over Bullet. Add it once per world:
//   world.AddSystem<PhysicsWorld>(settings.layers, settings.physics);
// Components find it through world().GetSystem<PhysicsWorld>().
//
// Each physics step it brings Bullet in line with the transforms that moved (a transform's Version
// tells), steps, writes dynamic bodies back to their transforms, then calls OnTriggerEnter on both
// sides of every trigger overlap that began in the step.
//
// Queries take a layer mask (bit i = layer i) and fill caller-owned results, so in steady state
// they allocate nothing. A query with a zero or non-finite direction, a negative radius or a NaN
// distance is refused with a log line and finds nothing. Queries see colliders where the last step
// or Move left them: a collider's transform moved by code reaches physics at the next step.
class PhysicsWorld final : public WorldSystem {
 public:
  static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(const LayerSettings& layers = {}, const PhysicsSettings& settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const LayerSettings& Layers() const { return _layers; }
  const PhysicsSettings& Settings() const { return _settings; }
  Vector3 Gravity() const { return _settings.gravity; }
  void SetGravity(const Vector3& gravity);

  // The first hit along the ray within maxDistance.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
               std::uint32_t layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every hit along the ray, nearest first; returns their number. `hits` is cleared first.
  int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                 float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider a sphere of `radius` enters as it travels along the ray. Colliders the sphere
  // already touches at `origin` are not reported, as a ray does not report a shape it starts
  // inside; OverlapSphere finds those.
  bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                  float maxDistance = Infinity, std::uint32_t layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere, in creation order; returns their number. An
  // object with three colliders appears three times. `results` is cleared first.
  int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                    std::uint32_t layerMask = AllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Whether any collider touches or is inside the sphere.
  bool CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask = AllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  void FixedStep(const FrameTime& time) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class Puppet;

  struct TriggerContact {
    std::uint64_t trigger;  // serial numbers, which are never reused
    std::uint64_t other;
    Ref<Collider> triggerCollider;
    Ref<Collider> otherCollider;
    friend bool operator<(const TriggerContact& a, const TriggerContact& b) {
      return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
    }
  };

  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void SyncToBullet();
  void SyncFromBullet();
  void GatherTriggerContacts();
  void DispatchTriggerEnters();
  bool HitsTriggers(QueryTriggerInteraction triggers) const;
  // Calls found(collider) for each accepted collider touching the sphere until it returns false.
  template <class Found>
  void ForEachOverlap(const Vector3& center, float radius, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                      const Found& found);
  PhysicsScene& Scene() { return *_scene; }

  LayerSettings _layers;
  PhysicsSettings _settings;
  std::unique_ptr<PhysicsScene> _scene;
  std::vector<Collider*> _standalone;
  std::vector<Rigidbody*> _bodies;
  std::vector<TriggerContact> _triggerContacts;  // overlaps after the last step, sorted
  std::vector<TriggerContact> _currentContacts;  // reused while gathering
  std::vector<TriggerContact> _triggerEnters;    // to dispatch after the step
};

}  // namespace engine
