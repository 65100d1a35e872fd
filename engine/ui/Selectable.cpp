/*
 * Asks the world's event system to release an element when it stops being interactable or live;
 * turning either back on makes no such call.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("_interactable", &Selectable::_interactable).Operation("SetInteractable", &Selectable::SetInteractable);
}

void Selectable::SetInteractable(bool interactable) {
  // Setting the same value again ends here, so Release runs only on a change from true to false.
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (!interactable) EventSystem::Of(world()).Release(*this);
}

void Selectable::OnLiveChanged(bool live) {
  if (!live) EventSystem::Of(world()).Release(*this);
}

}  // namespace engine
