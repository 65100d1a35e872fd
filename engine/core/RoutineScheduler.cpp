/*
 * Drives coroutines from one list of heap-held states: starting one runs it to its first wait, and
 * each pass resumes those whose wait is over. Finishing and stopping both end in destroying the
 * root frame, which leaves an empty shell in the list. The pass removes shells only after its
 * loop, so indices and references hold while routines start or stop others.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTime.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : _routines) {
    if (state->root) state->root.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  auto state = std::make_unique<RoutineState>();
  state->scheduler = this;
  state->host = &host;
  state->id = ++_lastId;
  state->root = root;
  state->leaf = root;
  // Must be set before the first resume: the awaiters record their wait and reach the clock
  // through this pointer.
  root.promise().state = state.get();
  RoutineState& added = *state;
  _routines.push_back(std::move(state));
  ++host._routineCount;
  Resume(added);
  return added.finished || added.stopRequested ? RoutineHandle{} : RoutineHandle{added.id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& state : _routines) {
    if (state->id == handle.id) {
      RequestStop(*state);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Behaviour& host) {
  if (host._routineCount == 0) return;
  for (auto& state : _routines) {
    if (state->host == &host) RequestStop(*state);
  }
}

void RoutineScheduler::ResumeReady() {
  // Routines started during the pass land beyond this count, and indexing survives the vector
  // growing meanwhile.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *_routines[i];
    if (state.finished || state.stopRequested) continue;
    if (IsReady(state)) Resume(state);
  }
  RemoveRetired();
}

std::size_t RoutineScheduler::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& s) {
    return !s->finished && !s->stopRequested;
  }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(_routines.begin(), _routines.end(), [&](const auto& s) {
    // Ids start at 1, so a default handle matches nothing.
    return s->id == handle.id && !s->finished && !s->stopRequested;
  });
}

bool RoutineScheduler::IsReady(const RoutineState& state) const {
  const RoutineWait& wait = state.wait;
  // A wait begun in frame 7 is not ready before frame 8, even if its deadline has already passed.
  if (_time.FrameCount() <= wait.frame) return false;
  switch (wait.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return _time.TimeAsDouble() >= wait.until;
    case WaitKind::RealSeconds:
      return _time.RealtimeAsDouble() >= wait.until;
    case WaitKind::Condition:
      return !wait.condition || wait.condition();
    case WaitKind::Operation:
      return !wait.operation || wait.operation->IsDone();
  }
  return false;
}

void RoutineScheduler::Resume(RoutineState& state) {
  // A running routine may start another, which nests this call; the previous one is put back
  // afterwards so that its own stop is still recognised.
  RoutineState* previous = std::exchange(_running, &state);
  state.leaf.resume();
  _running = previous;
  if (state.finished || state.stopRequested) Retire(state);
}

void RoutineScheduler::RequestStop(RoutineState& state) {
  if (state.finished || state.stopRequested) return;
  state.stopRequested = true;
  // A routine that stops itself (directly or by disabling its host) is still on the stack: its
  // frame is destroyed once it has suspended, in Resume.
  if (_running != &state) Retire(state);
}

void RoutineScheduler::Retire(RoutineState& state) {
  // An empty root marks a retired state, so the host's count drops once per routine.
  if (!state.root) return;
  state.root.destroy();  // destroys the inner routines with it: they live in the outer frames
  state.root = {};
  state.leaf = {};
  state.wait.condition = nullptr;
  --state.host->_routineCount;
  // The shell stays until the end of the next pass, so references held up the stack stay valid.
  _hasRetired = true;
}

void RoutineScheduler::RemoveRetired() {
  if (!_hasRetired) return;
  std::erase_if(_routines, [](const auto& s) { return !s->root; });
  _hasRetired = false;
}

}  // namespace engine
