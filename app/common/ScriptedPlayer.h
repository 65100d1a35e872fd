#pragma once

#include <optional>
#include <string>

#include "app/common/PlayerDriver.h"
#include "app/common/TouchJoystick.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshPath.h"

namespace app {

// A player who knows the way: it starts the run, then keeps one finger on the joystick and walks
// the character along navigation paths toward the level's goal (the nearest living mother, else
// the finish), leaving the aiming and shooting to the character. Near a mother it lets go and
// stands its ground, since walking into her brood is how careless players die.
class ScriptedPlayer final : public PlayerDriver {
 public:
  static constexpr float ReplanInterval = 0.5f;   // s of real time
  static constexpr float CornerReached = 0.6f;    // m across the ground
  static constexpr float MotherStandOff = 9.0f;   // m from a mother at which it stops walking

  void BeforeFrame(engine::World& world, float deltaTime) override;
  bool SteersPointer() const override { return true; }
  std::string Summary() const override;

 private:
  struct Goal {
    engine::Vector3 position;
    bool isMother = false;
  };

  static std::optional<Goal> FindGoal(engine::World& world, const engine::Vector3& from);
  // The horizontal direction to walk this frame, zero when there is nowhere to go.
  engine::Vector3 WalkDirection(engine::World& world, const engine::Vector3& from, const Goal& goal,
                                float deltaTime);

  TouchJoystick _joystick;
  engine::NavMeshPath _path;
  float _sinceReplan = ReplanInterval;
  float _walked = 0.0f;  // m, for the report
  std::optional<engine::Vector3> _lastPosition;
};

}  // namespace app
