#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Lets content react to an object being switched on or off.
class SceneObjectEvents : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SceneObjectEvents>& type);

  void OnEnable() override { OnEnableEv.Invoke(); }
  void OnDisable() override { OnDisableEv.Invoke(); }

 private:
  engine::AuthoredEvent OnEnableEv;
  engine::AuthoredEvent OnDisableEv;
};
