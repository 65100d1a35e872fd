#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// A tester's panel: the frame rate, 1000 silver at a press, the way back to the menu, and any
// level by its build index (the number typed in the input field), so a tester reaches a level
// without playing the chain up to it.
class DebugPanel : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DebugPanel>& type);

  static constexpr int MoneyGift = 1000;

  void Update() override;

  void AddMoney();
  void LoadMenu();
  // Loads the scene whose build index the input field holds; a field that holds no whole number,
  // or one that names no scene of the build list, is logged and nothing is loaded.
  void LoadLevel();

 private:
  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::Text> _fpsCounter;
  int _shownFps = -1;  // so the label is rewritten only when the figure changes
};
