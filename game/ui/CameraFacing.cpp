/*
 * Overwrites the whole world rotation, so yaw and roll inherited from a parent are dropped; a
 * camera equally far behind and above gives a 45 degree pitch.
 */
#include "game/ui/CameraFacing.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

void CameraFacing::PitchTowardCamera(World& world, Transform& transform) {
  const Camera* camera = Camera::Main(world);
  if (!camera) return;
  const Vector3 toCamera = Normalize(camera->transform().Position() - transform.Position());
  transform.SetEulerAngles({Angle(Vector3(0.0f, 0.0f, -1.0f), toCamera), 0.0f, 0.0f});
}
