/*
 * Plays a button press out over several frames and finds buttons by the operation they call. The
 * caller asks Ready before each frame and calls Press only when it returns true; a press on frame
 * 1 is lifted on frame 2, rested on frame 3, and the next may start on frame 4.
 */
#include "app/common/ButtonPresser.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// Only the authored calls are searched, not listeners added in code. A call may hold no operation,
// hence the test before its name is read.
bool Calls(const engine::Button& button, std::string_view operation) {
  const auto& calls = button.AuthoredClick().Calls();
  return std::any_of(calls.begin(), calls.end(), [&](const engine::AuthoredEvent::Call& call) {
    return call.operation && call.operation->name == operation;
  });
}

}  // namespace

bool ButtonPresser::Ready(engine::World& world) {
  switch (_finger) {
    case Finger::Down:
      // Lifts where the touch began, even if the button has moved since.
      engine::Input::Of(world).EndTouch(_fingerId, _pressAt);
      _finger = Finger::Lifted;
      return false;
    case Finger::Lifted:
      _finger = Finger::Up;
      return false;
    case Finger::Up:
      break;
  }
  return true;
}

void ButtonPresser::Press(engine::World& world, const engine::Button& button) {
  _pressAt = button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine::Input::Of(world).BeginTouch(_fingerId, _pressAt);
  _finger = Finger::Down;
}

engine::Button* ButtonPresser::Find(engine::World& world, std::string_view operation) {
  _buttons.clear();
  world.FindObjectsOfType(_buttons);
  for (engine::Button* button : _buttons) {
    if (button->IsInteractable() && Calls(*button, operation)) return button;
  }
  return nullptr;
}

}  // namespace app
