#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// One finger that presses screen buttons as a person does: down on a button's middle on one
// frame, up on the next, and a frame's rest for the screen to show what the press did. The
// scripted players press every button through it, so the game sees only the pointer.
class ButtonPresser {
 public:
  explicit ButtonPresser(int fingerId) : _fingerId(fingerId) {}

  // Before every frame: lifts or rests the finger. False while the last press is still going on.
  bool Ready(engine::World& world);
  void Press(engine::World& world, const engine::Button& button);
  // The first live, interactable button whose authored click calls `operation`, or null.
  engine::Button* Find(engine::World& world, std::string_view operation);

 private:
  enum class Finger { Up, Down, Lifted };

  int _fingerId;
  Finger _finger = Finger::Up;
  engine::Vector2 _pressAt{0.0f};
  std::vector<engine::Button*> _buttons;  // kept between frames, so the search does not allocate
};

}  // namespace app
