#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/delivery/SceneReference.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

// Hides menu elements while content they lead to is not on the device: at the first required
// reference whose content is missing, every checked object is switched off.
class UIMenuButtons : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIMenuButtons>& type);

  void Start() override;

  void DisableElements();
  void EnableElements();

 private:
  engine::Routine CheckReferences();
  void SetElementsActive(bool active);

  std::vector<engine::Ref<engine::GameObject>> _objectsToCheck;
  std::vector<SceneReference> _requiredReferences;
};
