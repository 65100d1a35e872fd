/*
 * Attaches two slash effects to the player and restarts one of them whenever the bat announces a
 * swing. The listener connects the bat's event to HandlePreShoot from Awake until OnDestroy, and
 * the attack number is read at the moment of the event.
 */
#include "game/effects/BatFX.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void BatFX::Describe(TypeBuilder<BatFX>& type) {
  type.Field("_bat", &BatFX::_bat)
      .Field("_slashLR", &BatFX::_slashLR)
      .Field("_slashRL", &BatFX::_slashRL)
      .Field("_offset", &BatFX::_offset, FieldRange::Distance);
}

void BatFX::Awake() {
  _player = PlayerBehaviour::Instance();
  if (PlayerBehaviour* player = _player.Get()) {
    for (ParticleSystem* slash : {_slashLR.Get(), _slashRL.Get()}) {
      if (!slash) continue;
      slash->transform().SetParent(&player->transform(), false);
      // Set after the parent, because local position and rotation are relative to it.
      slash->transform().SetLocalPosition(_offset);
      slash->transform().SetLocalEulerAngles(Vector3(0.0f));
    }
  }
  _preShotListener.Listen(*this, _bat);
}

void BatFX::OnDestroy() {
  _preShotListener.Stop();
}

void BatFX::HandlePreShoot() {
  const PlayerBehaviour* player = _player.Get();
  const PlayerAimBehaviour* aim = player ? player->Aim() : nullptr;
  // Any other attack number, or a missing player or aim, falls back to the right-to-left slash.
  const bool leftToRight = aim && aim->AnimationAttackNumber() == LeftToRightAttack;
  if (ParticleSystem* slash = (leftToRight ? _slashLR : _slashRL).Get()) slash->Restart();
}
