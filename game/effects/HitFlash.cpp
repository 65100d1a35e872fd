/*
 * Makes an actor's renderers glow when it takes damage, then fades the glow out. The damage event
 * sets a countdown and full strength; Update runs it down and idles once it has ended. The
 * properties written are the ones EmissionScaler uses, so on a shared renderer the later write
 * wins.
 */
#include "game/effects/HitFlash.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "game/actors/EntityStats.h"
#include "game/effects/EmissionScaler.h"

using namespace engine;

void HitFlash::Describe(TypeBuilder<HitFlash>& type) {
  type.Field("_stats", &HitFlash::_stats)
      .Field("_color", &HitFlash::_color)
      .Field("_strength", &HitFlash::_strength)
      .Field("_flashTime", &HitFlash::_flashTime);
}

void HitFlash::Start() {
  if (!_stats) _stats = GetComponentInParent<EntityStats>();
  EntityStats* stats = _stats.Get();
  if (!stats) return;
  stats->OnDamageTaken.Add(this, &HitFlash::HandleHit);
  // Gathered once, so a renderer attached to the actor later doesn't flash.
  std::vector<Renderer*> renderers;
  stats->gameObject().GetComponentsInChildren<Renderer>(renderers, true);
  _renderers.assign(renderers.begin(), renderers.end());
}

void HitFlash::OnDestroy() {
  if (EntityStats* stats = _stats.Get()) stats->OnDamageTaken.Remove(this, &HitFlash::HandleHit);
}

void HitFlash::HandleHit() {
  // A hit during a flash restarts the countdown; times don't add up.
  _flashLeft = _flashTime;
  Apply(_strength);
}

void HitFlash::Update() {
  if (_flashLeft <= 0.0f) return;
  // Real time, so the killing hit's flash still fades while the game freezes for the revival offer.
  _flashLeft -= Time().UnscaledDeltaTime();
  // The fade is linear: strength 0.9 over 0.15 s gives 0.3 with 0.05 s left.
  Apply(_flashLeft > 0.0f && _flashTime > 0.0f ? _strength * _flashLeft / _flashTime : 0.0f);
}

void HitFlash::Apply(float strength) {
  for (const Ref<Renderer>& reference : _renderers) {
    Renderer* renderer = reference.Get();
    if (!renderer) continue;
    renderer->SetPropertyColor(EmissionScaler::EmissionColorProperty, _color);
    renderer->SetPropertyFloat(EmissionScaler::EmissionStrengthProperty, strength);
  }
}
