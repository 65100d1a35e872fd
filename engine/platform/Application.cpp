/*
 * Checks the display-wait and sleep settings before storing them: a value out of range is logged
 * and the earlier one stays in force.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Application& Application::Of(World& world) { return world.AddSystem<Application>(); }

void Application::SetVSyncCount(int count) {
  if (count < 0 || count > 4) {
    Log::Error("Application::SetVSyncCount(", count, "): use 0 (off) to 4 refreshes per frame");
    return;
  }
  _vSyncCount = count;
}

void Application::SetSleepTimeout(int timeout) {
  // -1 and -2 pass as the named settings, so 0 and anything from -3 down is refused.
  if (timeout == 0 || timeout < SystemSleepSetting) {
    Log::Error("Application::SetSleepTimeout(", timeout,
               "): use seconds, Application::NeverSleep or Application::SystemSleepSetting");
    return;
  }
  _sleepTimeout = timeout;
}

}  // namespace engine
