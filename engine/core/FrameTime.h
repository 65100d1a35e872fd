#pragma once

#include <cstdint>

namespace engine {

// The clocks of one world. Scaled time stops at time scale 0; unscaled and real time never do.
// Inside FixedUpdate, DeltaTime() is the fixed step, so movement code reads the same value in
// either kind of update.
class FrameTime {
 public:
  static constexpr float DefaultFixedDeltaTime = 0.02f;  // s
  // Longest frame that scaled time and the fixed steps honour (s); a longer hitch is cut short so
  // a stall never turns into a burst of hundreds of physics steps.
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

  float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  float FixedDeltaTime() const { return _fixedDeltaTime; }
  float TimeScale() const { return _timeScale; }
  // Negative scales are refused (clamped to 0).
  void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
  void SetFixedDeltaTime(float step) {
    if (step > 0.0f) _fixedDeltaTime = step;
  }

  float Time() const { return static_cast<float>(_time); }  // scaled seconds since the world began
  double TimeAsDouble() const { return _time; }
  float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
  float RealtimeSinceStartup() const { return static_cast<float>(_realtime); }
  double RealtimeAsDouble() const { return _realtime; }
  float FixedTime() const { return static_cast<float>(_fixedTime); }
  std::uint64_t FrameCount() const { return _frameCount; }
  bool InFixedStep() const { return _inFixedStep; }

 private:
  friend class World;

  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  float _fixedDeltaTime = DefaultFixedDeltaTime;
  float _timeScale = 1.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _realtime = 0.0;
  double _fixedTime = 0.0;
  double _fixedAccumulator = 0.0;
  std::uint64_t _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace engine
