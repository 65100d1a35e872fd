#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/core/IPooledObject.h"
#include "game/weapons/ShootResult.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// A projectile that shows a shot already decided: it flies from the shot's start to its end point
// facing the shot's direction, and on arrival (within ArrivalDistance, heights ignored) plays blood
// on the actor hit, announces its end and switches itself off. It deals no damage.
class ProjectileBehaviour : public engine::Behaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<ProjectileBehaviour>& type);

  static constexpr float ArrivalDistance = 0.25f;  // m, heights ignored
  static constexpr float TurnLimit = 500.0f;       // degrees per frame: in effect at once

  engine::Event<ProjectileBehaviour&> OnStart;
  engine::Event<ProjectileBehaviour&> OnEnd;
  // Interpolated: the share of the remaining way covered per second; otherwise m/s.
  float MoveSpeed = 10.0f;
  ::ShootResult Result;
  bool PlayHitFX = true;
  bool DisableOnEnd = true;
  bool InterpolatedMovement = true;

  void OnObjectSpawn() override {}
  virtual engine::Vector3 TargetPoint() const { return Result.EndPoint; }
  virtual void Initialize(const ::ShootResult& result);
  virtual void Move();
  // Places the effect at the end point, facing back along the shot, with no parent.
  void PlayHitParticles(engine::GameObject& particles) const;
  // What a projectile does on arrival, before OnEnd.
  virtual void HandleParticleEnd() {}
  bool Finished() const { return _finished; }

  void LateUpdate() override;

 protected:
  // Moves by the share min(MoveSpeed × delta time, 1) of the way to `destination`.
  void Approach(const engine::Vector3& destination);

  bool _finished = true;
};
