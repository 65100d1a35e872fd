/*
 * Finds the pause button by what its click does: the first interactable button whose authored
 * click calls OperationName. Press then clicks it through the event system and returns false when
 * no such button exists.
 */
#include "app/desktop/PauseControl.h"

#include <algorithm>
#include <vector>

#include "engine/content/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace desktop {

engine::Button* PauseControl::Find(engine::World& world) {
  std::vector<engine::Button*> buttons;
  world.FindObjectsOfType(buttons);
  for (engine::Button* button : buttons) {
    if (!button->IsInteractable()) continue;
    const auto& calls = button->AuthoredClick().Calls();
    if (std::any_of(calls.begin(), calls.end(), [](const engine::AuthoredEvent::Call& call) {
          // A call may have no operation, so the pointer is tested before its name is read.
          return call.operation && call.operation->name == OperationName;
        })) {
      return button;
    }
  }
  return nullptr;
}

bool PauseControl::Press(engine::World& world) {
  engine::Button* button = Find(world);
  return button && engine::EventSystem::Of(world).Click(*button);
}

}  // namespace desktop
