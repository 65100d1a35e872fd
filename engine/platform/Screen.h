#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The screen the world is shown on, in pixels. The front end sets its size; headless runs keep
// the phone-shaped default. Screen coordinates start at the bottom-left corner with y up.
class Screen final : public WorldSystem {
 public:
  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;

  // The world's screen, made on first use.
  static Screen& Of(World& world);

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Sizes below one pixel are refused with a log line.
  void SetSize(int width, int height);

 private:
  int _width = DefaultWidth;
  int _height = DefaultHeight;
};

}  // namespace engine
