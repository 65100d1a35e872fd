#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

// An on/off switch for the option screens: its picture follows the value, and a change (never a
// repeat of the value it holds) is told to OnValueChanged.
class SwitcherUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<SwitcherUI>& type);

  engine::Event<bool> OnValueChanged;

  void Awake() override;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { SetValue(on); }
  void SetValue(bool val);
  void Toggle() { SetValue(!_isOn); }

 private:
  engine::Ref<engine::Image> _image;
  std::string _enabledSprite;
  std::string _disabledSprite;
  bool _isOn = false;
};
