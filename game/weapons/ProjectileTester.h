#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ProjectileBehaviour;

// A test rig: fires one projectile from _a to _b every _fireRate seconds, to look at it in flight.
class ProjectileTester : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ProjectileTester>& type);

  void Update() override;

 private:
  engine::Ref<ProjectileBehaviour> _projectile;
  engine::Ref<engine::Transform> _a;
  engine::Ref<engine::Transform> _b;
  float _fireRate = 1.0f;  // s
  StopWatch _shootTimer{0.0f, true};
};
