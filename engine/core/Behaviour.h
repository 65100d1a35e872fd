#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

// Which per-frame calls a behaviour class overrides; the world walks only those lists.
enum BehaviourCallback : std::uint8_t {
  CallsUpdate = 1u << 0u,
  CallsLateUpdate = 1u << 1u,
  CallsFixedUpdate = 1u << 2u,
  CallsAll = CallsUpdate | CallsLateUpdate | CallsFixedUpdate,
};

enum class FramePhase : std::uint8_t { Update, LateUpdate, FixedUpdate };
inline constexpr std::size_t FramePhaseCount = 3;

// A component with the per-frame lifecycle and staged routines:
// Start once before its first Update; Update every frame; LateUpdate after every frame's updates;
// FixedUpdate every physics step; OnTriggerEnter when a collider enters one of its object's
// trigger volumes. Overrides must be public or protected (the engine looks for them per class).
class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  // Runs the routine at once up to its first wait. Refused (with a log line) when the behaviour is
  // not live, since such a routine would be stopped straight away.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  // Stops the routine `handle` holds and, when the behaviour is live, starts `routine` in its place;
  // a request to a behaviour that is not live is dropped without a log line (timers a designer asks
  // again to restart their wait).
  void RestartRoutine(RoutineHandle& handle, Routine routine);
  void StopAllRoutines();

  bool HasStarted() const { return _started; }
  std::uint8_t Callbacks() const { return _callbacks; }
  // Narrows the per-frame calls the world makes; AddComponent sets it from the class.
  void SetCallbacks(std::uint8_t callbacks) { _callbacks = callbacks; }

 protected:
  void OnLiveChanged(bool live) override;

 private:
  friend class World;
  friend class BehaviourList;
  friend class RoutineScheduler;

  std::array<int, FramePhaseCount> _listSlots{-1, -1, -1};
  std::uint8_t _callbacks = CallsAll;
  bool _started = false;
  int _startSlot = -1;  // index in the world's pending Starts, or -1
  int _routineCount = 0;
};

namespace detail {
// Derives from T only to name its members with protected access; never instantiated.
template <class T>
struct BehaviourProbe : T {
  static constexpr bool UpdateOverridden = !std::is_same_v<decltype(&BehaviourProbe::Update), void (Behaviour::*)()>;
  static constexpr bool LateUpdateOverridden =
      !std::is_same_v<decltype(&BehaviourProbe::LateUpdate), void (Behaviour::*)()>;
  static constexpr bool FixedUpdateOverridden =
      !std::is_same_v<decltype(&BehaviourProbe::FixedUpdate), void (Behaviour::*)()>;
};
}  // namespace detail

// The per-frame calls that class T overrides. Final classes cannot be probed and get all of them.
template <class T>
constexpr std::uint8_t BehaviourCallbacksOf() {
  if constexpr (std::is_final_v<T>) {
    return CallsAll;
  } else {
    using Probe = detail::BehaviourProbe<T>;
    return static_cast<std::uint8_t>((Probe::UpdateOverridden ? CallsUpdate : 0) |
                                     (Probe::LateUpdateOverridden ? CallsLateUpdate : 0) |
                                     (Probe::FixedUpdateOverridden ? CallsFixedUpdate : 0));
  }
}

}  // namespace engine
