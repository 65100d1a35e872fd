/*
 * Carries an actor's movement, its current target and its reaction to dying or being restored.
 * Side-steps pile up in _sideStep until a processed move takes them along through MoveController,
 * and the next Update spends whatever is left. The same Update settles the movement values, which
 * only stay set while moves keep coming. Death and health reset arrive as events from the
 * EntityStats found in Awake, and they switch layer and colliders together. An override of Awake,
 * Update or OnDestroy has to call the one here, since the subscriptions and this per-frame
 * bookkeeping live in them.
 */
#include "game/actors/EntityBehaviour.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityStats.h"
#include "game/core/CharacterControllerExtensions.h"
#include "game/core/GameConstants.h"

using namespace engine;

// Hashed once at start-up, so the per-frame animator calls pass an integer instead of a string.
const int EntityBehaviour::VelocityMagnitudeParam = Animator::StringToHash("VelocityMagnitude");
const int EntityBehaviour::ForwardVelocityParam = Animator::StringToHash("ForwardVelocity");
const int EntityBehaviour::HorizontalVelocityParam = Animator::StringToHash("HorizontalVelocity");

void EntityBehaviour::Awake() {
  _stats = GetComponent<EntityStats>();
  _controller = GetComponent<CharacterController>();
  // The list is taken once, so SetColliders does not reach colliders added after this.
  gameObject().GetComponents(_attachedColliders);
  if (_stats) {
    _stats->OnDied.Add(this, &EntityBehaviour::ProcessDeath);
    _stats->OnHealthReseted.Add(this, &EntityBehaviour::ProcessHealthReset);
  }
}

void EntityBehaviour::OnDestroy() {
  // The stats hold callbacks bound to this object, so they must come off before it is gone.
  if (!_stats) return;
  _stats->OnDied.Remove(this, &EntityBehaviour::ProcessDeath);
  _stats->OnHealthReseted.Remove(this, &EntityBehaviour::ProcessHealthReset);
}

void EntityBehaviour::Update() {
  // A side-step that no move of the last frame took along is made on its own.
  if (_sideStep != Vectors::Zero && _controller && _controller->IsInPhysics()) MoveController(Vectors::Zero);
  // Also drops the step of an actor with no controller, or one outside physics, so that steps do
  // not build up and burst out later.
  _sideStep = Vectors::Zero;
  // Movement values clear on the first frame without a processed move since the last one.
  if (!_isMoved) ResetMovementParam();
  // A move in frame 1 sets the flag, Update in frame 2 keeps speed and direction and clears it,
  // and Update in frame 3 zeroes them if frame 2 brought no move.
  _isMoved = false;
}

bool EntityBehaviour::TargetExist() const {
  const EntityBehaviour* target = _target.Get();
  return target && target->_stats && !target->_stats->IsDead() && target->gameObject().ActiveInHierarchy();
}

void EntityBehaviour::SetTarget(GameObject* target) {
  // An object without an EntityBehaviour reaches the other overload as null and is ignored there,
  // so the present target stays.
  if (!target || target == &gameObject()) return;
  SetTarget(target->GetComponent<EntityBehaviour>());
}

void EntityBehaviour::SetTarget(EntityBehaviour* target) {
  // Null does not clear the target; ResetTarget does. The comparison uses the stored reference, so
  // setting the same target again is silent even if it has died meanwhile.
  if (!target || target == this || _target.Get() == target) return;
  // Stored before the event, so listeners already see the new target. Going straight from one
  // target to another fires no OnTargetDisappear.
  _target = target;
  OnTargetAppear.Invoke();
}

void EntityBehaviour::ResetTarget() {
  _target = nullptr;
  OnTargetDisappear.Invoke();
}

// Sides are not compared here: who counts as an enemy depends on the mask alone.
void EntityBehaviour::GetEnemiesAround(const Vector3& centre, float radius, std::uint32_t mask,
                                       std::vector<EntityBehaviour*>& out) const {
  // Cleared before the early return, so a world without physics yields an empty list, not the last
  // result.
  out.clear();
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  if (!physics) return;
  // One buffer for every actor's searches: the game runs on one thread.
  static std::vector<Collider*> colliders;
  physics->OverlapSphere(centre, radius, colliders, mask);
  for (Collider* collider : colliders) {
    auto* actor = collider->gameObject().GetComponent<EntityBehaviour>();
    // An actor with several colliders in the sphere comes up once for each of them, hence the
    // search in what was already collected.
    if (!actor || actor == this || std::find(out.begin(), out.end(), actor) != out.end()) continue;
    out.push_back(actor);
  }
}

// Entries must not be null, as each one is dereferenced. Distances of 4, 2 and 2 pick the second
// entry.
EntityBehaviour* EntityBehaviour::GetNearestEnemy(std::span<EntityBehaviour* const> enemies) const {
  const Vector3 position = transform().Position();
  EntityBehaviour* nearest = nullptr;
  float nearestDistance = 0.0f;
  for (EntityBehaviour* enemy : enemies) {
    const float distance = Distance(position, enemy->transform().Position());
    if (!nearest || distance < nearestDistance) {
      nearest = enemy;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void EntityBehaviour::MoveToPoint(const Vector3& point, float speed) {
  _currentSpeed = speed;
  const Vector3 position = transform().Position();
  _moveDirection = Normalize(point - position);
  const Vector3 step = CharacterControllerExtensions::StepToPoint(position, point, speed * Time().DeltaTime());
  // Standing on the point already is no move, unless a side-step waits.
  if (step != Vectors::Zero || _sideStep != Vectors::Zero) MoveController(step);
  // Set even when no step was needed, so an actor holding its place on the point keeps its speed
  // and direction through the next Update.
  _isMoved = true;
}

void EntityBehaviour::MoveInDirection(const Vector3& direction, float speed) {
  _currentSpeed = speed;
  // Only the direction's heading counts: (0, 0, 2) at 3 m/s over a 0.02 s frame still moves 0.06
  // m.
  _moveDirection = Normalize(direction);
  MoveController(_moveDirection * speed * Time().DeltaTime());
  _isMoved = true;
}

void EntityBehaviour::MoveInDirectionUnprocessed(const Vector3& direction, float speed) {
  // The direction is not normalised here, so its length scales the step: a sum of length 2 at 1
  // m/s over 0.02 s adds 0.04 m.
  _sideStep += direction * speed * Time().DeltaTime();
}

void EntityBehaviour::MoveController(const Vector3& motion) {
  const Vector3 total = motion + _sideStep;
  // Emptied before the controller moves, so the same step cannot be applied twice.
  _sideStep = Vectors::Zero;
  if (_controller) _controller->Move(total);
}

void EntityBehaviour::ResetMovementParam() {
  _currentSpeed = 0.0f;
  _moveDirection = Vectors::Zero;
}

void EntityBehaviour::TeleportTo(const Vector3& position) {
  // A step gathered at the old place would otherwise shift the actor off the new one.
  _sideStep = Vectors::Zero;
  if (_controller) _controller->SetEnabled(false);
  transform().SetPosition(position);
  if (_controller) _controller->SetEnabled(true);
}

Vector3 EntityBehaviour::GetAnimatorMovementDirection(const Vector3& direction) const {
  const Vector3 forward = transform().Forward();
  float angle = Angle(forward, Vectors::Forward);
  // The angle has no sign: facing +x and facing -x both give 90 degrees. The sign of x tells them
  // apart.
  if (forward.x < 0.0f) angle = -angle;
  const float a = angle * Mathf::Deg2Rad;
  // Turns the world direction about the vertical axis by the actor's heading. Facing +x, the angle
  // is 90 degrees, so moving along (1, 0, 0) gives x = 0 and z = 1, which is straight ahead.
  const float x = std::cos(a) * direction.x - std::sin(a) * direction.z;
  const float z = std::cos(a) * direction.z + std::sin(a) * direction.x;
  // Height was left out above, so normalising brings a sloping direction back to full length.
  const Vector3 local = Normalize(Vector3{x, 0.0f, z});
  // Three decimals, ties to even (the default rounding mode), so blend values do not flicker.
  auto round3 = [](float value) { return std::nearbyint(value * 1000.0f) / 1000.0f; };
  return {round3(local.x), 0.0f, round3(local.z)};
}

// Expects a direction in the actor's own frame, as GetAnimatorMovementDirection returns it: z
// drives forward and x sideways.
void EntityBehaviour::SetMovementBlend(Animator& animator, const Vector3& localDirection, float magnitude,
                                       float smoothTime, float deltaTime) {
  animator.SetFloat(ForwardVelocityParam, localDirection.z, smoothTime, deltaTime);
  animator.SetFloat(HorizontalVelocityParam, localDirection.x, smoothTime, deltaTime);
  animator.SetFloat(VelocityMagnitudeParam, magnitude, smoothTime, deltaTime);
}

float EntityBehaviour::GetAnimatorMovementParam(float walkingSpeed, float runningSpeed, float speed) {
  // Rest returns first, which also avoids dividing zero by zero when the walking speed is 0.
  if (speed == 0.0f) return 0.0f;
  // With walking at 2 and running at 6, a speed of 1 gives 0.25 here, and a speed of 3 gives 0.75
  // on the next line.
  if (speed <= walkingSpeed) return speed * 0.5f / walkingSpeed;
  if (speed <= runningSpeed) return speed * 0.5f / runningSpeed + 0.5f;
  return 1.0f;
}

void EntityBehaviour::TakeDamage(const AttackInfo& info) {
  if (_stats) _stats->TakeDamage(info);
}

void EntityBehaviour::ProcessDeath() {
  // A waiting step would otherwise still push the body in the next Update.
  _sideStep = Vectors::Zero;
  gameObject().SetLayer(0);
  SetColliders(false);
}

void EntityBehaviour::ProcessHealthReset() {
  // The layer follows from the type and is not remembered from before death: Player goes to the
  // ally layer, everything else, Destroyable included, to the enemy layer.
  gameObject().SetLayer(_stats && _stats->Type() == EntityType::Player ? GameConstants::AllyLayerIndex
                                                                       : GameConstants::EnemyLayerIndex);
  SetColliders(true);
}

void EntityBehaviour::SetColliders(bool enabled) {
  // The controller is one of the attached colliders.
  for (Collider* collider : _attachedColliders) collider->SetEnabled(enabled);
}

void EntityBehaviour::Describe(engine::TypeBuilder<EntityBehaviour>& type) {
  // ResetTarget is virtual, so a call through this pointer reaches a subclass's override.
  type.Field("_priority", &EntityBehaviour::_priority).Operation("ResetTarget", &EntityBehaviour::ResetTarget);
}
