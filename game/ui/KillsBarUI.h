#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The level's progress toward its goal as a filled bar and a whole percentage.
class KillsBarUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<KillsBarUI>& type);

  void Update() override;

 private:
  engine::Ref<engine::Image> _slider;
  engine::Ref<engine::Text> _text;
  int _shownPercent = -1;  // the text is rebuilt only when the number changes
};
