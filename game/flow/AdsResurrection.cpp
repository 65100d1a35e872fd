/*
 * Ends a timed revival offer through Resurrect or CancleResurrection, which both set the flags
 * before raising their own event and then OnFinished. LogicUpdate has to be called every frame,
 * since it moves the timer that the DeleyedCancle routine waits on.
 */
#include "game/flow/AdsResurrection.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTime.h"
#include "game/player/PlayerBehaviour.h"

// _timer is built from TimeToCancle, which works because that field is declared, and so
// initialised, before it.
AdsResurrection::AdsResurrection(PlayerBehaviour* player, engine::Behaviour& host)
    : _player(player), _host(host), _timer(TimeToCancle, 0.0f, false), _lastTime(RealTime()) {}

double AdsResurrection::RealTime() const { return _host.Time().RealtimeAsDouble(); }

void AdsResurrection::LogicUpdate() {
  const double now = RealTime();
  _timer.Tick(static_cast<float>(now - _lastTime));
  // Moves on while the timer is stopped too, so paused time is not added in one lump on resuming.
  _lastTime = now;
}

void AdsResurrection::StartResurrection() {
  _timer.Start();
  _host.StartRoutine(DeleyedCancle());
  OnStarted.Invoke();
}

engine::Routine AdsResurrection::DeleyedCancle() {
  co_await engine::WaitUntil([this] { return _resurrectionFinished || _timer.Finished(); });
  // A cancel or revival in the very frame the time ran out has already ended the offer.
  if (_timer.Finished() && !_resurrectionFinished) CancleResurrection();
}

void AdsResurrection::PauseRessurection() {
  _timer.Stop();
  OnPaused.Invoke();
}

void AdsResurrection::ResumeRessurection() {
  _timer.Start();
  OnResumed.Invoke();
}

void AdsResurrection::Resurrect() {
  _resurrected = true;
  _resurrectionFinished = true;
  if (PlayerBehaviour* player = _player.Get()) player->Ressurect();
  OnResurrected.Invoke();
  OnFinished.Invoke();
}

void AdsResurrection::CancleResurrection() {
  _resurrected = false;
  _resurrectionFinished = true;
  OnCanceled.Invoke();
  OnFinished.Invoke();
}
