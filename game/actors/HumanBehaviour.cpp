/*
 * Turns requested moves and aim into eased speeds, angles and animation parameters for a
 * human-shaped actor. Both move calls pass their speed through Accelerate, let the base class move
 * the actor and then refresh the walk blend, while the aim keeps two smoothed angles between
 * frames. Awake has to run first to find the components; work that needs a missing one is skipped.
 */
#include "game/actors/HumanBehaviour.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/actors/ControllerPhysics.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

// Hashed once at start-up; the strings have to match the parameter names in the animation
// controller.
const int HumanBehaviour::WeaponTypeParam = Animator::StringToHash("WeaponType");
const int HumanBehaviour::AimVerticalParam = Animator::StringToHash("AimVertical");
const int HumanBehaviour::AimHorizontalParam = Animator::StringToHash("AimHorizontal");
const int HumanBehaviour::AgonyTriggerParam = Animator::StringToHash("OnAgony");
const int HumanBehaviour::HeadcrabAttachedParam = Animator::StringToHash("HeadcrabAttached");
const int HumanBehaviour::DeadTriggerParam = Animator::StringToHash("OnDead");
const int HumanBehaviour::ShootTriggerParam = Animator::StringToHash("Shoot");
const int HumanBehaviour::IsDeadParam = Animator::StringToHash("IsDead");

void HumanBehaviour::Awake() {
  EntityPathfinder::Awake();
  // The engine prefix is needed because plain Animator names this class's own accessor here.
  _animator = GetComponentInChildren<engine::Animator>(true);
  _shooting = GetComponent<ShootingBehaviour>();
  _physicsController = GetComponent<ControllerPhysics>();
}

float HumanBehaviour::Accelerate(float speed) {
  // At the default 4.25 m/s², a 0.02 s frame adds at most 0.085 m/s, so a run at 4.25 m/s takes a
  // second to reach. Each call advances the speed, so call it once per frame.
  _acceleratedSpeed = Mathf::MoveTowards(_acceleratedSpeed, speed, _acceleration * Time().DeltaTime());
  // The multiplier touches only the result: with 4.25 stored and a multiplier of 0.5 it returns
  // 2.125, and the stored speed isn't lost.
  return _acceleratedSpeed * SpeedMultiplyer();
}

void HumanBehaviour::MoveToPoint(const Vector3& point, float speed) {
  EntityPathfinder::MoveToPoint(point, Accelerate(speed));
  // Comes after the base move so the blend shows this frame's direction and speed.
  UpdateMovementAnimation();
}

void HumanBehaviour::MoveInDirection(const Vector3& direction, float speed) {
  EntityPathfinder::MoveInDirection(direction, Accelerate(speed));
  UpdateMovementAnimation();
}

void HumanBehaviour::UpdateMovementAnimation() {
  if (!_animator) return;
  SetMovementBlend(*_animator, GetAnimatorMovementDirection(MoveDirection()),
                   GetAnimatorMovementParam(_walkingSpeed, _runningSpeed, CurrentSpeed()), _smoothMovement,
                   Time().DeltaTime());
}

void HumanBehaviour::ResetMovementParam() {
  EntityPathfinder::ResetMovementParam();
  // Without this the next move would start at the old speed instead of from rest.
  _acceleratedSpeed = 0.0f;
  if (_animator) SetMovementBlend(*_animator, Vectors::Zero, 0.0f, _smoothMovement, Time().DeltaTime());
}

void HumanBehaviour::UpdateAimDirection(const Vector3& shootPoint) {
  const EntityBehaviour* target = Target();
  if (!target) return;
  const Vector3 direction = Normalize(target->transform().Position() - shootPoint);
  const Vector3 flat{direction.x, 0.0f, direction.z};
  float elevation = Angle(direction, flat);
  // The angle has no sign, so a target 20 degrees below gives 20 and becomes -20 here.
  if (direction.y < 0.0f) elevation = -elevation;
  const float factor = _aimSpeed * Time().DeltaTime();
  _aimAngleVertical = Mathf::Lerp(_aimAngleVertical, elevation, factor);
  // About the human's own down axis: a human tilted on a slope or knocked over aims by its own
  // left and right, not the world's.
  const float sideways = SignedAngle(flat, transform().Forward(), -transform().Up());
  _aimAngleHorizontal = Mathf::Lerp(_aimAngleHorizontal, sideways, factor);
  if (!_animator) return;
  // The stored angle stays unscaled: 20 degrees is sent as 26, and beyond about 57.7 the clamp
  // holds at 75.
  _animator->SetFloat(AimVerticalParam, std::clamp(_aimAngleVertical * 1.3f, -75.0f, 75.0f));
  _animator->SetFloat(AimHorizontalParam, _aimAngleHorizontal * 0.25f);
}

void HumanBehaviour::ResetAimDirection() {
  // Half the aiming rate: 2.5 per second by default, so a 0.02 s frame closes 5% of the gap to
  // zero.
  const float factor = _aimSpeed * 0.5f * Time().DeltaTime();
  _aimAngleVertical = Mathf::Lerp(_aimAngleVertical, 0.0f, factor);
  _aimAngleHorizontal = Mathf::Lerp(_aimAngleHorizontal, 0.0f, factor);
  if (!_animator) return;
  _animator->SetFloat(AimVerticalParam, _aimAngleVertical);
  _animator->SetFloat(AimHorizontalParam, _aimAngleHorizontal);
}

void HumanBehaviour::TriggerAgony() {
  if (_animator) {
    _animator->SetTrigger(AgonyTriggerParam);
    _animator->SetBool(HeadcrabAttachedParam, true);
  }
  if (WeaponObject* weapon = _shooting ? _shooting->Weapon() : nullptr) weapon->gameObject().SetActive(false);
}

// Checks neither the cap nor duplicates: the caller asks CanBeAttacked first, and an enemy added
// twice counts twice.
void HumanBehaviour::AddAttacker(EnemyBehaviour* enemy) { _attackers.push_back(enemy); }

void HumanBehaviour::RemoveAttacker(EnemyBehaviour* enemy) {
  const auto found = std::find(_attackers.begin(), _attackers.end(), enemy);
  if (found != _attackers.end()) _attackers.erase(found);
}

void HumanBehaviour::ProcessDeath() {
  EntityPathfinder::ProcessDeath();
  if (!_animator) return;
  // Stays set until ProcessHealthReset clears it.
  _animator->SetBool(IsDeadParam, true);
  _animator->SetFloat(VelocityMagnitudeParam, 0.0f);
  _animator->SetTrigger(DeadTriggerParam);
}

void HumanBehaviour::ProcessHealthReset() {
  EntityPathfinder::ProcessHealthReset();
  if (_animator) _animator->SetBool(IsDeadParam, false);
}

void HumanBehaviour::TakeRecoil(const Vector3& direction) {
  if (_physicsController) _physicsController->AddForce(direction);
}

void HumanBehaviour::Describe(TypeBuilder<HumanBehaviour>& type) {
  type.Base<EntityPathfinder>()
      .Field("_maxAttackersCount", &HumanBehaviour::_maxAttackersCount)
      .Field("_headTransform", &HumanBehaviour::_headTransform)
      .Field("_moveSpeed", &HumanBehaviour::_moveSpeed)
      .Field("_acceleration", &HumanBehaviour::_acceleration)
      .Field("_walkingSpeed", &HumanBehaviour::_walkingSpeed)
      .Field("_runningSpeed", &HumanBehaviour::_runningSpeed)
      .Field("_aimSpeed", &HumanBehaviour::_aimSpeed)
      .Field("_smoothMovement", &HumanBehaviour::_smoothMovement);
}
