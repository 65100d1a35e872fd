/*
 * SetText fixes the wording, colour and size of a floating number, and LateUpdate then raises it,
 * turns it to the camera and fades it until its life ends. Expired objects are deactivated rather
 * than destroyed, and OnObjectSpawn restarts the age for the next use.
 */
#include "game/ui/DamageNumbersInfo.h"

#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/actors/EntityStats.h"
#include "game/ui/CameraFacing.h"

using namespace engine;

void DamageNumbersInfo::Describe(TypeBuilder<DamageNumbersInfo>& type) {
  type.Field("_text", &DamageNumbersInfo::_text)
      .Field("_textSize", &DamageNumbersInfo::_textSize)
      .Field("_damageRange", &DamageNumbersInfo::_damageRange)
      .Field("_lifeTime", &DamageNumbersInfo::_lifeTime)
      .Field("_riseSpeed", &DamageNumbersInfo::_riseSpeed);
}

void DamageNumbersInfo::SetText(int damage, bool isCritical) {
  Text* text = _text.Get();
  if (!text) return;
  text->SetText(isCritical ? std::string("CRIT") : std::to_string(damage));
  _color = isCritical ? CritColor : Colors::White;
  text->SetColor(_color);
  // A critical hit shows a word, so its size comes from the fixed CritDamage instead of the damage
  // passed in.
  const float sized = isCritical ? EntityStats::CritDamage : static_cast<float>(damage);
  const float share = Mathf::InverseLerp(_damageRange.x, _damageRange.y, sized);
  // With a range of 0 to 100 and sizes 20 to 40, a damage of 50 gives size 30.
  text->SetFontSize(static_cast<int>(std::lround(Mathf::Lerp(_textSize.x, _textSize.y, share))));
}

void DamageNumbersInfo::OnObjectSpawn() { _age = 0.0f; }

void DamageNumbersInfo::LateUpdate() {
  const float delta = Time().DeltaTime();
  _age += delta;
  // A life time of zero or less means the number neither expires nor fades.
  if (_lifeTime > 0.0f && _age >= _lifeTime) {
    gameObject().SetActive(false);
    return;
  }
  transform().SetPosition(transform().Position() + Vector3(0.0f, _riseSpeed * delta, 0.0f));
  CameraFacing::PitchTowardCamera(world(), transform());
  if (Text* text = _text.Get(); text && _lifeTime > 0.0f) {
    // Full strength for the first half of its life, then fading out.
    Color shown = _color;
    // Scales the stored colour, not the one last shown, so the fade does not compound. With a life
    // of 2 s, alpha is full at 1 s and half at 1.5 s.
    shown.a *= Mathf::Clamp01(2.0f * (1.0f - _age / _lifeTime));
    text->SetColor(shown);
  }
}
