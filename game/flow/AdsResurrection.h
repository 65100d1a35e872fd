#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/MyTimer.h"

namespace engine {
class Behaviour;
}

class PlayerBehaviour;

// The one revival offer of a level run: a countdown of TimeToCancle seconds of real time, which
// runs on while the game is frozen, ended by a revival (after a paid ad) or by a cancel (the
// screen's button, or the countdown running out). The revival screen shows it and drives it.
class AdsResurrection {
 public:
  // `host` runs the countdown's routine and gives the clock; the level manager.
  AdsResurrection(PlayerBehaviour* player, engine::Behaviour& host);
  AdsResurrection(const AdsResurrection&) = delete;
  AdsResurrection& operator=(const AdsResurrection&) = delete;

  engine::Event<> OnStarted;
  engine::Event<> OnResurrected;
  engine::Event<> OnCanceled;
  // After either outcome.
  engine::Event<> OnFinished;
  engine::Event<> OnPaused;
  engine::Event<> OnResumed;

  // s of real time the offer lasts.
  float TimeToCancle = 10.0f;

  bool CanResurrect() const { return !_resurrected; }
  bool Successful() const { return _resurrected; }
  bool ResurrectionFinished() const { return _resurrectionFinished || _timer.Finished(); }
  // s of the countdown used so far.
  float ResurrectionTime() const { return _timer.Time(); }

  void StartResurrection();
  // While an ad plays.
  void PauseRessurection();
  void ResumeRessurection();
  void Resurrect();
  void CancleResurrection();
  // Every frame: advances the countdown by the real time since the last call.
  void LogicUpdate();

 private:
  engine::Routine DeleyedCancle();
  double RealTime() const;

  engine::Ref<PlayerBehaviour> _player;
  engine::Behaviour& _host;
  MyTimer _timer;
  bool _resurrected = false;
  bool _resurrectionFinished = false;
  double _lastTime = 0.0;
};
