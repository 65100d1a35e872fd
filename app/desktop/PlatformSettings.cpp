/*
 * Carries the game's vertical sync and sleep wishes to the window and SDL, acting only where a
 * wish differs from the one last applied.
 */
#include "app/desktop/PlatformSettings.h"

#include <SDL.h>

#include "app/desktop/DesktopWindow.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace desktop {

void PlatformSettings::Apply(const engine::Application& application, DesktopWindow& window) {
  if (application.VSyncCount() != _vSync) {
    // Stored before the attempt, so a refused interval is warned about once and not retried until
    // the request changes.
    _vSync = application.VSyncCount();
    if (!window.SetSwapInterval(_vSync)) engine::Log::Warning("The display refuses a swap interval of ", _vSync);
  }
  const bool neverSleep = application.SleepTimeout() == engine::Application::NeverSleep;
  if (neverSleep != _neverSleep) {
    _neverSleep = neverSleep;
    if (neverSleep) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

}  // namespace desktop
