#pragma once

// Staged routines: C++20 coroutines that a behaviour starts and the world resumes once a frame.
//
//   Routine Blink() {
//     renderer->SetEnabled(false);
//     co_await WaitForSeconds(0.2f);   // scaled time: frozen at time scale 0
//     renderer->SetEnabled(true);
//   }
//   _blink = StartRoutine(Blink());
//
// Every wait yields at least once, even a wait of 0 s. A routine ends when it returns, when it is
// stopped through its handle, or when its host behaviour stops being live (disabled, deactivated or
// destroyed). A routine may await another routine: the inner one runs at once and the outer one
// resumes in the frame the inner one ends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/AsyncOperation.h"

namespace engine {

class RoutineScheduler;
struct RoutineState;

enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, Condition, Operation };

struct RoutineWait {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0.0;
  std::function<bool()> condition;
  const AsyncOperation* operation = nullptr;
  std::uint64_t frame = 0;  // frame in which the wait began; the earliest resume is the next one
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(_handle, {}); }

  // Awaiting a routine from another routine runs it as a stage of the outer one.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  Handle _handle;
};

// Identifies a started routine for StopRoutine; a default handle stands for none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
// Base of the wait awaitables: records the wait in the routine's state and suspends.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for `seconds` of scaled game time.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits for `seconds` of real time, which runs on at time scale 0.
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
// Waits until the next frame.
detail::WaitAwaiter NextFrame();
// Waits until `condition` holds; it is checked once a frame, from the next frame on.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
// Waits until an asynchronous operation is done. The operation must outlive the wait.
detail::WaitAwaiter WaitFor(const AsyncOperation& operation);
inline detail::WaitAwaiter operator co_await(const AsyncOperation& operation) { return WaitFor(operation); }

}  // namespace engine
