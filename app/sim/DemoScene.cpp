/*
 * Steps a small world for a given number of 1/60 s frames and reports what two behaviours counted
 * on the way. The patrol walks from a routine, the beacon adds up frame time in Update. Both live
 * in the world, so their counters are read before it goes.
 */
#include "app/sim/DemoScene.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"

namespace sim {
namespace {

using namespace engine;

class Patrol : public Behaviour {
 public:
  int legs = 0;

  void Start() override { StartRoutine(Walk()); }

 private:
  // Never finishes: i % 4 gives 1, 2, 3, 0, 1 and so on.
  Routine Walk() {
    const Vector3 waypoints[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (int i = 1;; ++i) {
      const Vector3 goal = waypoints[i % 4];
      // The condition also does the walking: each check moves the object, so a 10-unit side takes
      // about 4.4 s at 2.25 units per second.
      co_await WaitUntil([this, goal] {
        transform().SetPosition(MoveTowards(transform().Position(), goal, 2.25f * Time().DeltaTime()));
        return Distance(transform().Position(), goal) < 0.01f;
      });
      ++legs;
      Log::Info("patrol reached waypoint ", i % 4, " at t=", Time().Time(), " s");
      co_await WaitForSeconds(0.5f);
    }
  }
};

class Beacon : public Behaviour {
 public:
  int blinks = 0;

  void Update() override {
    _sinceBlink += Time().DeltaTime();
    if (_sinceBlink >= 1.0f) {
      _sinceBlink = 0.0f;
      ++blinks;
    }
  }

 private:
  float _sinceBlink = 0.0f;
};

}  // namespace

DemoReport RunDemoScene(int frames) {
  World world;
  Patrol& patrol = world.CreateGameObject("Patrol").AddComponent<Patrol>();
  Beacon& beacon = world.CreateGameObject("Beacon").AddComponent<Beacon>();
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);

  DemoReport report;
  report.frames = frames;
  report.seconds = world.Time().Time();
  report.patrolLegs = patrol.legs;
  report.beaconBlinks = beacon.blinks;
  std::ostringstream summary;
  summary << "demo scene: " << frames << " frames, " << report.seconds << " s; patrol walked " << report.patrolLegs
          << " legs; beacon blinked " << report.beaconBlinks << " times";
  report.summary = summary.str();
  return report;
}

}  // namespace sim
