/*
 * Passes a behaviour's routine requests and live changes on to its world, whose scheduler runs the
 * routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::OnLiveChanged(bool live) { world().OnBehaviourLiveChanged(*this, live); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsLive()) {
    Log::Warning("Routine not started: '", gameObject().Name(), "' is inactive or its behaviour is disabled");
    return {};
  }
  return world().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
  world().Routines().Stop(handle);
  // Resets the caller's own handle, so it stops naming the ended routine.
  handle = {};
}

void Behaviour::RestartRoutine(RoutineHandle& handle, Routine routine) {
  StopRoutine(handle);
  // Tested here to avoid StartRoutine's warning; the old routine has been stopped either way.
  if (IsLive()) handle = StartRoutine(std::move(routine));
}

void Behaviour::StopAllRoutines() { world().Routines().StopAll(*this); }

}  // namespace engine
