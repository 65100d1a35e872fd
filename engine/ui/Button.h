#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires OnClick when pressed and released over it while interactable.
class Button final : public Selectable {
 public:
  Event<> OnClick;

 protected:
  void OnPointerClick() override { OnClick.Invoke(); }
};

}  // namespace engine
