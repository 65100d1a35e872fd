#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class FrameTime;

// One started routine: the chain of coroutines from the outermost (root) to the one waiting (leaf).
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Behaviour* host = nullptr;
  std::uint64_t id = 0;
  Routine::Handle root;
  std::coroutine_handle<> leaf;
  RoutineWait wait;
  bool finished = false;
  bool stopRequested = false;
};

// Resumes routines whose waits are over, once a frame, in the order they were started. Routines
// started during the pass take their first step at once and their next one in a later frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait. Returns an empty handle when it finished right away.
  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& host);
  void ResumeReady();

  std::size_t ActiveCount() const;
  bool IsRunning(RoutineHandle handle) const;
  const FrameTime& Time() const { return _time; }

 private:
  bool IsReady(const RoutineState& state) const;
  void Resume(RoutineState& state);
  void RequestStop(RoutineState& state);
  void Retire(RoutineState& state);
  void RemoveRetired();

  const FrameTime& _time;
  std::vector<std::unique_ptr<RoutineState>> _routines;
  std::uint64_t _lastId = 0;
  RoutineState* _running = nullptr;
  bool _hasRetired = false;
};

}  // namespace engine
