/*
 * Holds a value within a range and turns pointer positions into values. A press or drag becomes a
 * fraction of the rect, SetNormalizedValue maps that onto the range, and SetValue constrains,
 * stores and notifies. The range and whole-number setters end in SetValue too, so changing them
 * can move the value and fire the event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Enum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                              {"RightToLeft", SliderDirection::RightToLeft},
                              {"BottomToTop", SliderDirection::BottomToTop},
                              {"TopToBottom", SliderDirection::TopToBottom}})
      .Field("_minValue", &Slider::_minValue)
      .Field("_maxValue", &Slider::_maxValue)
      .Field("_wholeNumbers", &Slider::_wholeNumbers)
      .Field("_direction", &Slider::_direction)
      .Field("_value", &Slider::_value)
      .Field("_onValueChanged", &Slider::_onValueChanged)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
}

// Content sets the fields directly: the authored value is brought into the authored range here,
// without notifying, as nothing changed it.
void Slider::Awake() { SetValueWithoutNotify(_value); }

float Slider::Constrain(float value) const {
  // The bounds are sorted first, so a range set as 10 to 0 still works: 12 is clamped to 10.
  value = Mathf::Clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  return _wholeNumbers ? std::round(value) : value;
}

void Slider::SetMinValue(float value) {
  _minValue = value;
  SetValue(_value);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  // Lowering the maximum to 5 while the value is 8 moves it to 5 and notifies.
  SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
  _wholeNumbers = whole;
  SetValue(_value);
}

void Slider::SetValue(float value) {
  const float constrained = Constrain(value);
  // Compared after constraining: with the value already at a maximum of 1, SetValue(5) notifies
  // nobody.
  if (constrained == _value) return;
  _value = constrained;
  OnValueChanged.Invoke(_value);
  _onValueChanged.Invoke();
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
  // The fraction runs along the rising axis, so these two directions flip it: in a rect from x 100
  // to 300, a press at 150 gives 0.25, or 0.75 for RightToLeft.
  if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

}  // namespace engine
