#pragma once

#include <string_view>

namespace engine {
class Button;
class World;
}  // namespace engine

namespace desktop {

// The scene's pause control, as the Escape key finds it: the first live, interactable button
// whose authored click calls an operation named "Pause" (the pause screen's Pause).
class PauseControl {
 public:
  static constexpr std::string_view OperationName = "Pause";

  static engine::Button* Find(engine::World& world);
  // Clicks it as a finger would; false when the scene has none.
  static bool Press(engine::World& world);
};

}  // namespace desktop
