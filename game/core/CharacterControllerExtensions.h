#pragma once

#include "engine/math/Vector.h"

namespace engine {
class CharacterController;
}

struct CharacterControllerExtensions {
  // The step from `from` toward `to` of at most `speed` metres, never past `to`; zero when the two
  // points are equal.
  static engine::Vector3 StepToPoint(const engine::Vector3& from, const engine::Vector3& to, float speed);
  // One controller move from `from` toward `to` of at most `speed` metres (callers multiply by the
  // frame time), never past `to`. Nothing when the two points are equal.
  static void MoveToPoint(engine::CharacterController& characterController, const engine::Vector3& from,
                          const engine::Vector3& to, float speed);
};
