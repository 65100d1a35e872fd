#pragma once

namespace engine {
class World;
}  // namespace engine

namespace desktop {

// The tester's panel that every level and the menu carry switched off: F1 shows it or hides it
// again. It is never shown to a player by the game itself, so a key of the desktop is its only way in.
class DebugPanelSwitch {
 public:
  // Flips the scene's first debug panel, shown or hidden; false when the scene has none.
  static bool Toggle(engine::World& world);
};

}  // namespace desktop
