#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "game/level/TriggerObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// A trigger volume that reacts to particular objects: when one of its targets enters, the event
// of the first entry naming that target fires.
class TargetableTrigger : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<TargetableTrigger>& type);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<TriggerObject> _objects;
};
