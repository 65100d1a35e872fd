/*
 * Finds the world's first debug panel, even on an inactive object, and inverts that object's own
 * active flag; without one nothing changes.
 */
#include "app/desktop/DebugPanelSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/DebugPanel.h"

namespace desktop {

bool DebugPanelSwitch::Toggle(engine::World& world) {
  DebugPanel* panel = world.FindObjectOfType<DebugPanel>(/*includeInactive=*/true);
  if (!panel) return false;
  engine::GameObject& object = panel->gameObject();
  object.SetActive(!object.ActiveSelf());
  return true;
}

}  // namespace desktop
