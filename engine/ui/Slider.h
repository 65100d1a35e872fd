#pragma once

#include <cstdint>

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider's rect. OnValueChanged fires with the new value on every change made by the pointer or
// by SetValue, not by SetValueWithoutNotify; the authored value-changed calls follow it.
class Slider final : public Selectable {
 public:
  static void Describe(TypeBuilder<Slider>& type);

  float MinValue() const { return _minValue; }
  void SetMinValue(float value);
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction) { _direction = direction; }

  float Value() const { return _value; }
  // Clamped to the range (and rounded with whole numbers).
  void SetValue(float value);
  void SetValueWithoutNotify(float value) { _value = Constrain(value); }
  // Where the value lies in the range, 0 to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  Event<float> OnValueChanged;

 protected:
  void Awake() override;
  void OnPointerDown(const Vector2& position) override { SetFromPointer(position); }
  bool HandlesDrag() const override { return true; }
  void OnDrag(const Vector2& position) override { SetFromPointer(position); }

 private:
  float Constrain(float value) const;
  void SetFromPointer(const Vector2& position);

  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  float _value = 0.0f;
  AuthoredEvent _onValueChanged;
};

}  // namespace engine
