#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class EntityBehaviour;

// The marker that hovers over a shooter's current target: shown when the shooter finds a target,
// kept above it while it lives, and tucked back under this object when the target is gone.
class ShootingArrowBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShootingArrowBehaviour>& type);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnTargetAppear();
  void OnTargetDisappear();
  // Above the top of the target's controller, shifted by _offsetPosition.
  engine::Vector3 GetPosition() const;

 private:
  void PlaceArrow();

  engine::Ref<EntityBehaviour> _shooter;
  engine::Vector3 _offsetPosition{0.0f};  // m
  engine::Ref<engine::GameObject> _arrow;
  engine::Ref<engine::Transform> _target;
};
