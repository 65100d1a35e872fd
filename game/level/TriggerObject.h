#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// One entry of a TargetableTrigger: the event fired when Target enters the volume.
struct TriggerObject {
  static void Describe(engine::TypeBuilder<TriggerObject>& type);

  engine::AuthoredEvent TargetEvent;
  engine::Ref<engine::GameObject> Target;
};
