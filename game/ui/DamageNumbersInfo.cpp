#include "game/ui/DamageNumbersInfo.h"

#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/actors/EntityStats.h"
#include "game/ui/CameraFacing.h"

using namespace engine;

void DamageNumbersInfo::Describe(TypeBuilder<DamageNumbersInfo>& type) {
  type.Field("_text", &DamageNumbersInfo::_text)
      .Field("_textSize", &DamageNumbersInfo::_textSize)
      .Field("_damageRange", &DamageNumbersInfo::_damageRange);
}

void DamageNumbersInfo::SetText(int damage, bool isCritical) {
  Text* text = _text.Get();
  if (!text) return;
  text->SetText(isCritical ? std::string("CRIT") : std::to_string(damage));
  text->SetColor(isCritical ? CritColor : Colors::White);
  const float sized = isCritical ? EntityStats::CritDamage : static_cast<float>(damage);
  const float share = Mathf::InverseLerp(_damageRange.x, _damageRange.y, sized);
  text->SetFontSize(static_cast<int>(std::lround(Mathf::Lerp(_textSize.x, _textSize.y, share))));
}

void DamageNumbersInfo::LateUpdate() { CameraFacing::PitchTowardCamera(world(), transform()); }
