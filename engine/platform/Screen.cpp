/*
 * Holds the screen's pixel size, changing width and height together or not at all, so neither can
 * drop below 1.
 */
#include "engine/platform/Screen.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Screen& Screen::Of(World& world) { return world.AddSystem<Screen>(); }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen::SetSize(", width, ", ", height, "): a screen needs at least one pixel each way");
    return;
  }
  _width = width;
  _height = height;
}

}  // namespace engine
