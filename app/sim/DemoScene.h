#pragma once

#include <string>

namespace sim {

struct DemoReport {
  int frames = 0;
  float seconds = 0.0f;
  int patrolLegs = 0;
  int beaconBlinks = 0;
  std::string summary;
};

// A small scene that exercises the engine core until there are levels to play: a patrol that
// walks between waypoints with a staged routine, and a beacon that blinks on a timer.
DemoReport RunDemoScene(int frames);

}  // namespace sim
