/*
 * Passes control between nested coroutines and turns the wait functions into records that a
 * scheduler polls. Awaiting a routine points the shared state's leaf at the inner coroutine and
 * jumps into it; the end of the inner one points the leaf back and jumps out. A wait function only
 * builds a record; its start frame and deadline are filled in when the coroutine suspends on it.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) {
    // Back to the routine that awaited this one, within the same resume.
    if (promise.state) promise.state->leaf = promise.continuation;
    return promise.continuation;
  }
  // An outermost routine has nobody to return to: it marks the state finished, and the no-op
  // handle lets control fall back to whoever called resume.
  if (promise.state) promise.state->finished = true;
  return std::noop_coroutine();
}

// The exception goes no further. The routine then reaches its final suspend, so an outer routine
// carries on as if this stage had ended normally.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("A routine ended with an exception: ", e.what());
  } catch (...) {
    Log::Error("A routine ended with an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) {
  promise_type& inner = _handle.promise();
  inner.state = outer.promise().state;
  inner.continuation = outer;
  if (inner.state) inner.state->leaf = _handle;
  // Symmetric transfer: the inner routine runs now, and its end hands control back to `outer`.
  return _handle;
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle routine) {
  RoutineState* state = routine.promise().state;
  if (!state) return;
  const FrameTime& time = state->scheduler->Time();
  wait.frame = time.FrameCount();
  // Up to here `until` holds a duration; adding the clock makes it a deadline: 0.5 s awaited at
  // time 12.0 gives 12.5.
  if (wait.kind == WaitKind::ScaledSeconds) wait.until += time.TimeAsDouble();
  if (wait.kind == WaitKind::RealSeconds) wait.until += time.RealtimeAsDouble();
  state->wait = std::move(wait);
  state->leaf = routine;
}

}  // namespace detail

detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {RoutineWait{WaitKind::ScaledSeconds, static_cast<double>(seconds), {}, nullptr, 0}};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {RoutineWait{WaitKind::RealSeconds, static_cast<double>(seconds), {}, nullptr, 0}};
}

detail::WaitAwaiter NextFrame() { return {RoutineWait{WaitKind::NextFrame, 0.0, {}, nullptr, 0}}; }

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{WaitKind::Condition, 0.0, std::move(condition), nullptr, 0}};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

detail::WaitAwaiter WaitFor(const AsyncOperation& operation) {
  return {RoutineWait{WaitKind::Operation, 0.0, {}, &operation, 0}};
}

}  // namespace engine
