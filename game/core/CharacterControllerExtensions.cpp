/*
 * Computes a capped straight step between two points and hands it to a character controller.
 */
#include "game/core/CharacterControllerExtensions.h"

#include "engine/physics/CharacterController.h"

using namespace engine;

Vector3 CharacterControllerExtensions::StepToPoint(const Vector3& from, const Vector3& to, float speed) {
  if (Approximately(to, from)) return Vectors::Zero;
  const Vector3 whole = to - from;
  const Vector3 step = Normalize(whole) * speed;
  // Squared lengths suffice here: at speed 2 with 5 metres left, 4 < 25 keeps the step; with 1
  // metre left the whole way is returned.
  return SqrMagnitude(step) < SqrMagnitude(whole) ? step : whole;
}

void CharacterControllerExtensions::MoveToPoint(CharacterController& characterController, const Vector3& from,
                                                const Vector3& to, float speed) {
  if (Approximately(to, from)) return;
  characterController.Move(StepToPoint(from, to, speed));
}
