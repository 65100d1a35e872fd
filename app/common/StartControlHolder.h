#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class World;
}

class UILevelStarter;

namespace app {

// One finger that starts a level as a player does: down on the level's start control, held there
// until the run has started, then lifted.
class StartControlHolder {
 public:
  explicit StartControlHolder(int fingerId) : _fingerId(fingerId) {}

  // Before every frame. True while it holds the control and on the frame it lifts the finger, when
  // the player's other fingers wait.
  bool BeforeFrame(engine::World& world);

 private:
  // Whether there was a finger to lift.
  bool Lift(engine::World& world);

  int _fingerId;
  bool _down = false;
  engine::Vector2 _at{0.0f};
  engine::Ref<UILevelStarter> _starter;  // the open level's, kept so it is looked for once a scene
};

}  // namespace app
