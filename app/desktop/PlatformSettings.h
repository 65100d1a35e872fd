#pragma once

#include <optional>

namespace engine {
class Application;
}

namespace desktop {

class DesktopWindow;

// What the game asks of the platform that a window can honour, applied as it changes: vertical
// sync (the swap interval) and whether the screen may sleep.
class PlatformSettings {
 public:
  void Apply(const engine::Application& application, DesktopWindow& window);

 private:
  int _vSync = -1;  // none applied yet
  std::optional<bool> _neverSleep;  // none applied yet
};

}  // namespace desktop
