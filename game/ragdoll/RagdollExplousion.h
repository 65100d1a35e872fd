#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

// Throws the bodies of a set piece apart from a point a moment after the set piece appears.
class RagdollExplousion : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<RagdollExplousion>& type);

  void Start() override;

 private:
  engine::Routine ApplyForce();

  engine::Ref<engine::GameObject> _parent;  // whose child bodies are thrown
  engine::Ref<engine::Transform> _forcePoint;
  float _forceStreangth = 0.0f;  // N per body
  float _applyDeley = 0.1f;      // s of scaled time
  engine::Ref<engine::Transform> _targetParent;
  bool _changeParent = false;  // move each body under _targetParent before the push
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
};
