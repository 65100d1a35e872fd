/*
 * Shows how much of a weapon lend is left, driven by the player's aim: Start subscribes to its
 * OnBonusEquiped, HandleWeaponEquiped stores the new time and restarts the stopwatch, and Update
 * advances it, sets the fill and announces the end. _targetTime and _timer carry the state between
 * the event and the frames.
 */
#include "game/weapons/WeaponBonusWatch.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/UiPicture.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

namespace {

PlayerAimBehaviour* AimOf(PlayerBehaviour* player) {
  return player ? player->GetComponent<PlayerAimBehaviour>() : nullptr;
}

}  // namespace

void WeaponBonusWatch::Start() {
  _player = PlayerBehaviour::Instance();
  if (PlayerAimBehaviour* aim = AimOf(_player.Get())) aim->OnBonusEquiped.Add(this, &WeaponBonusWatch::HandleWeaponEquiped);
}

void WeaponBonusWatch::OnDestroy() {
  if (PlayerAimBehaviour* aim = AimOf(_player.Get())) aim->OnBonusEquiped.Remove(this, &WeaponBonusWatch::HandleWeaponEquiped);
}

void WeaponBonusWatch::HandleWeaponEquiped(WeaponObject& weapon, float time) {
  _targetTime = time;
  _timer.Reset();
  _timer.Start();
  // Another weapon leaves icon null, so the picture shown before stays while the countdown runs as
  // usual.
  const std::string* icon = nullptr;
  if (weapon.Data().Name() == UsableWeapon::Minigun) icon = &MinigunIcon;
  if (weapon.Data().Name() == UsableWeapon::Rocket) icon = &RocketIcon;
  if (engine::Image* image = Icon.Get(); image && icon) UiPicture::Show(*image, *icon);
  OnBonusStarted.Invoke();
}

void WeaponBonusWatch::Update() {
  _timer.Tick(Time().DeltaTime());
  if (engine::Image* fill = Timer.Get()) {
    // The range runs backwards so that the fill shrinks: with a 10 s lend, 2.5 s elapsed gives
    // 0.75 and 10 s gives 0. Past the end the clamp holds it at 0.
    fill->SetFillAmount(std::clamp(engine::Mathf::InverseLerp(_targetTime, 0.0f, _timer.Time()), 0.0f, 1.0f));
  }
  if (_timer.IsActive() && _timer.Check(_targetTime)) {
    // Stopping the watch keeps the next frames from announcing the same end again.
    _timer.Stop();
    OnBonusFinished.Invoke();
  }
}

void WeaponBonusWatch::Describe(engine::TypeBuilder<WeaponBonusWatch>& type) {
  type.Field("OnBonusStarted", &WeaponBonusWatch::OnBonusStarted)
      .Field("OnBonusFinished", &WeaponBonusWatch::OnBonusFinished)
      .Field("Timer", &WeaponBonusWatch::Timer)
      .Field("Icon", &WeaponBonusWatch::Icon)
      .Field("MinigunIcon", &WeaponBonusWatch::MinigunIcon)
      .Field("RocketIcon", &WeaponBonusWatch::RocketIcon);
}
