#pragma once

// A cooldown: counts the time it is given up to CoolDown, then reports Finished. It reads no clock:
// callers tick it with the frame's scaled delta time.
class MyTimer {
 public:
  explicit MyTimer(float coolDown = 0.0f, float startTime = 0.0f, bool active = true)
      : _coolDown(coolDown), _time(startTime), _isActive(active) {}

  float CoolDown() const { return _coolDown; }
  void SetCoolDown(float coolDown) { _coolDown = coolDown; }
  float Time() const { return _time; }
  bool IsActive() const { return _isActive; }
  void SetIsActive(bool active) { _isActive = active; }

  void Start() { _isActive = true; }
  void Stop() { _isActive = false; }
  // Counting stops at the limit, so Time ends at most one tick above CoolDown.
  void Tick(float val) {
    if (_isActive && _time < _coolDown) _time += val;
  }
  bool Finished() const { return _coolDown <= _time; }
  void Reset() { _time = 0.0f; }

 private:
  float _coolDown;
  float _time;
  bool _isActive;
};
