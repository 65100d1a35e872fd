#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float value) const {
  value = Mathf::Clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetMinValue(float value) {
  _minValue = value;
  SetValue(_value);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  SetValue(_value);
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  if (constrained == _value) return;
  _value = constrained;
  OnValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const { return Mathf::InverseLerp(_minValue, _maxValue, _value); }

void Slider::SetNormalizedValue(float normalized) { SetValue(Mathf::Lerp(_minValue, _maxValue, normalized)); }

void Slider::SetFromPointer(const Vector2& position) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Rect area = rect->ScreenRect();
  const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
  float t = horizontal ? Mathf::InverseLerp(area.x, area.x + area.width, position.x)
                       : Mathf::InverseLerp(area.y, area.y + area.height, position.y);
  if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

}  // namespace engine
