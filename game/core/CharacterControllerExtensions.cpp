#include "game/core/CharacterControllerExtensions.h"

#include "engine/physics/CharacterController.h"

using namespace engine;

void CharacterControllerExtensions::MoveToPoint(CharacterController& characterController, const Vector3& from,
                                                const Vector3& to, float speed) {
  if (Approximately(to, from)) return;
  const Vector3 whole = to - from;
  const Vector3 step = Normalize(whole) * speed;
  characterController.Move(SqrMagnitude(step) < SqrMagnitude(whole) ? step : whole);
}
