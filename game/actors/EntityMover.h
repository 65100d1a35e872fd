#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}

class EntityPathfinder;

// Walks an actor to a marker and announces the arrival once; scripted moves in levels (the
// tutorial and the like) use it. Leaving the stop distance again arms the announcement anew.
class EntityMover : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityMover>& type);

  // Both fire once per arrival: the authored calls first, then the code listeners.
  engine::AuthoredEvent OnFinishMovement;
  engine::Event<> OnFinishMovementAction;

  void Update() override;

  bool FinishMovement() const { return _finishMovement; }

  // Authoring.
  void SetEntity(EntityPathfinder* entity) { _entity = entity; }
  void SetPoint(engine::Transform* point) { _point = point; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetStopDistance(float distance) { _stopDistance = distance; }
  void SetRotationSpeed(float degreesPerSecond) { _rotationSpeed = degreesPerSecond; }
  void SetUsePathfinding(bool usePathfinding) { _usePathfinding = usePathfinding; }
  void SetRotate(bool rotate) { _rotate = rotate; }

 private:
  engine::Ref<EntityPathfinder> _entity;  // the actor to move
  engine::Ref<engine::Transform> _point;  // the destination
  float _speed = 1.0f;                    // m/s
  float _stopDistance = 0.25f;            // m
  float _rotationSpeed = 500.0f;          // degrees per second
  bool _usePathfinding = false;
  bool _rotate = false;
  bool _finishMovement = false;  // the arrival has been announced
};
