#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// A hint that teaches the controls of the device the game runs on: the keys on a desktop, the
// touch screen's gestures on a phone. It writes the chosen text into its object's Text.
class DeviceHint : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DeviceHint>& type);

  void OnEnable() override;

 private:
  std::string _touchText;
  std::string _keyboardText;
};
