/*
 * Works out a damped follow position one frame at a time. The caller passes in last frame's
 * position and keeps the result; only the settings and a pending jump to the target are held here.
 */
#include "engine/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// ln(100): the exponent that leaves 1% of a gap after one damping time.
constexpr float GapLeftExponent = 4.60517019f;
}  // namespace

void CameraFollow::Describe(TypeBuilder<CameraFollow>& type) {
  type.Field("_target", &CameraFollow::_target)
      .Field("_offset", &CameraFollow::_offset)
      .Field("_damping", &CameraFollow::_damping);
}

void CameraFollow::Awake() { SetDamping(_damping); }  // content sets the field directly

void CameraFollow::SetTarget(Transform* target) {
  _target = target;
  _placePending = true;
}

void CameraFollow::SetDamping(const Vector3& damping) { _damping = glm::max(damping, Vector3(0.0f)); }

float CameraFollow::CatchUp(float current, float desired, float damping, float deltaTime) {
  // Also keeps the division below away from zero.
  if (damping <= 0.0f) return desired;
  // With damping 1 and deltaTime 0.5 the exponential is 0.1, so 90% of the gap closes; two such
  // frames leave 1%, as one full second does.
  return current + (desired - current) * (1.0f - std::exp(-GapLeftExponent * deltaTime / damping));
}

Vector3 CameraFollow::Advance(const Vector3& current, float deltaTime) {
  const Transform* target = _target.Get();
  if (!target) return current;
  const Vector3 desired = target->Position() + _offset;
  // Cleared only once a target exists, so the jump waits through frames without one.
  if (_placePending) {
    _placePending = false;
    return desired;
  }
  return {CatchUp(current.x, desired.x, _damping.x, deltaTime), CatchUp(current.y, desired.y, _damping.y, deltaTime),
          CatchUp(current.z, desired.z, _damping.z, deltaTime)};
}

}  // namespace engine
