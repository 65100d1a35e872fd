#pragma once

#include <functional>
#include <string>

// One named job of an actor: its callback runs once per scheduler update for LifeTime seconds.
class SimpleTask {
 public:
  using TaskMethod = std::function<void()>;

  SimpleTask(std::string name, float lifeTime, TaskMethod method)
      : _name(std::move(name)), _lifeTime(lifeTime), _methodToPlay(std::move(method)) {}

  const std::string& Name() const { return _name; }
  float LifeTime() const { return _lifeTime; }
  float CurrentTime() const { return _currentTime; }
  bool Finished() const { return _lifeTime <= _currentTime; }

  // The time counts even without a callback.
  void Tick(float time) {
    if (_methodToPlay) _methodToPlay();
    _currentTime += time;
  }

 private:
  std::string _name;
  float _lifeTime;
  float _currentTime = 0.0f;
  TaskMethod _methodToPlay;
};
