#pragma once

// An unbounded stopwatch, asked whether a span has passed. Ticked by its caller.
class StopWatch {
 public:
  explicit StopWatch(float startTime = 0.0f, bool active = true) : _time(startTime), _isActive(active) {}

  float Time() const { return _time; }
  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }

  void Start() { _isActive = true; }
  void Stop() { _isActive = false; }
  void Tick(float val) {
    if (_isActive) _time += val;
  }
  bool Check(float val) const { return val <= _time; }
  void Reset() { _time = 0.0f; }

 private:
  float _time;
  bool _isActive;
};
