#include "engine/physics/Puppet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PuppetSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

Transform* FindPart(Transform& root, const std::string& name) {
  for (Transform* child : root.Children()) {
    if (child->gameObject().Name() == name) return child;
    if (Transform* found = FindPart(*child, name)) return found;
  }
  return nullptr;
}

// A limp puppet whose bodies all stay this near where they were RestTime before is put to sleep.
constexpr float RestDistance = 0.02f;  // m
constexpr float RestTime = 0.5f;       // s
// Joint limits that push back softly and without bounce, so limbs resting against them do not
// shiver.
constexpr float JointSoftness = 0.8f;
constexpr float JointBias = 0.2f;
constexpr float JointRelaxation = 1.0f;
constexpr float JointDamping = 0.1f;
constexpr float LimbDrag = 0.1f;         // 1/s
constexpr float LimbAngularDrag = 3.0f;  // 1/s

bool IsPositive(const Vector3& v) { return IsFinite(v) && v.x > 0.0f && v.y > 0.0f && v.z > 0.0f; }

// The rotation error from `current` to `target` as an axis scaled by its angle (radians), the
// short way round.
btVector3 RotationError(const btQuaternion& current, const btQuaternion& target) {
  btQuaternion error = target * current.inverse();
  if (error.w() < 0) error = -error;
  const btScalar sinHalf = btVector3(error.x(), error.y(), error.z()).length();
  if (sinHalf < btScalar(1e-6)) return {0, 0, 0};
  const btScalar angle = 2 * std::atan2(sinHalf, error.w());
  return btVector3(error.x(), error.y(), error.z()) * (angle / sinHalf);
}

// Moves `current` toward `target` by the share `weight` (0 to 1).
btVector3 Toward(const btVector3& current, const btVector3& target, float weight) {
  return current + (target - current) * weight;
}

// A joint frame: its X (cone-twist) or Z (hinge) axis along `axis` of the body, at `pivot`.
btTransform JointFrame(const Quaternion& bodyToPart, const Vector3& pivot, const Vector3& from, const Vector3& axis) {
  return btTransform(ToBullet(bodyToPart * FromToRotation(from, Normalize(axis))), ToBullet(pivot));
}

}  // namespace

Puppet::Puppet() = default;
Puppet::~Puppet() = default;

void Puppet::Describe(TypeBuilder<Puppet>& type) {
  type.Enum<PuppetMode>({{"Active", PuppetMode::Active}, {"Disabled", PuppetMode::Disabled}})
      .Field("_muscles", &Puppet::_muscles)
      .Field("_bodiesParent", &Puppet::_bodiesParent)
      .Field("_character", &Puppet::_character)
      .Field("_bodyLayer", &Puppet::_bodyLayer)
      .Field("_muscleStrength", &Puppet::_muscleStrength)
      .Field("_pinStrength", &Puppet::_pinStrength)
      .Field("_resurrectTime", &Puppet::_resurrectTime)
      .Field("_mode", &Puppet::_mode);
}

void Puppet::Awake() {
  // The puppet reads the pose the animation wrote in the same frame, so its system must come after
  // the animation system in the world's order.
  world().AddSystem<AnimationSystem>();
  world().AddSystem<PuppetSystem>();
  FixMusclePositions();
}

void Puppet::FixMusclePositions() {
  if (_built) return;
  _built = true;
  if (!Build()) {
    _links.clear();
    _bodies.clear();
  }
}

bool Puppet::CheckMuscles(std::vector<Transform*>& parts) const {
  bool usable = true;
  auto complain = [&](std::size_t index, const std::string& problem) {
    Log::Error("Puppet on '", gameObject().Name(), "': muscle ", index, " ('", _muscles[index].part, "') ", problem,
               "; the puppet has no bodies");
    usable = false;
  };
  for (std::size_t i = 0; i < _muscles.size(); ++i) {
    const PuppetMuscle& muscle = _muscles[i];
    parts.push_back(FindPart(transform(), muscle.part));
    if (!parts.back()) complain(i, "names a part that is not below the puppet");
    for (std::size_t j = 0; j < i; ++j) {
      if (_muscles[j].part == muscle.part) complain(i, "repeats the part of muscle " + std::to_string(j));
    }
    const bool root = muscle.parent.empty();
    if (root != (i == 0)) complain(i, root ? "has no parent: only the first muscle is the root"
                                           : "is first but has a parent: the first muscle is the root");
    const auto parent = std::find_if(_muscles.begin(), _muscles.begin() + static_cast<std::ptrdiff_t>(i),
                                     [&](const PuppetMuscle& other) { return other.part == muscle.parent; });
    if (!root && parent == _muscles.begin() + static_cast<std::ptrdiff_t>(i)) {
      complain(i, "hangs from '" + muscle.parent + "', which no earlier muscle moves");
    }
    if (!IsPositive(muscle.size) || !(muscle.mass > 0.0f)) complain(i, "needs a positive size and mass");
    if (muscle.joint == PuppetJoint::Hinge && (Magnitude(muscle.hingeAxis) < VectorEpsilon ||
                                               !(muscle.minAngle <= muscle.maxAngle))) {
      complain(i, "needs a hinge axis and minAngle <= maxAngle");
    }
  }
  return usable;
}

bool Puppet::Build() {
  std::vector<Transform*> parts;
  if (_muscles.empty() || !CheckMuscles(parts)) return false;
  Transform& container = _bodiesParent ? _bodiesParent->transform() : transform();
  const Transform* ignored = _character ? _character.Get() : &transform();
  _links.resize(_muscles.size());
  for (std::size_t i = 0; i < _muscles.size(); ++i) {
    const PuppetMuscle& muscle = _muscles[i];
    Link& link = _links[i];
    link.part = parts[i];
    link.center = muscle.center;
    for (std::size_t j = 0; j < i; ++j) {
      if (_muscles[j].part == muscle.parent) link.parent = static_cast<int>(j);
    }
    GameObject& object = world().CreateGameObject(muscle.part + " Body", &container);
    object.SetActive(false);
    object.SetLayer(_bodyLayer);
    object.transform().SetPositionAndRotation(parts[i]->Position() + parts[i]->Rotation() * muscle.center,
                                              parts[i]->Rotation());
    if (muscle.shape == PuppetShape::Box) {
      object.AddComponent<BoxCollider>().SetSize(muscle.size);
    } else {
      auto& capsule = object.AddComponent<CapsuleCollider>();
      capsule.SetRadius(muscle.size.x * 0.5f);
      capsule.SetHeight(muscle.size.y);
    }
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(muscle.mass);
    body.SetIgnoredRoot(ignored);
    // Limp limbs are round and roll on a smooth floor for ever; damped, they come to rest.
    body.SetDrag(LimbDrag);
    body.SetAngularDrag(LimbAngularDrag);
    body.SetIsKinematic(_mode == PuppetMode::Disabled);
    if (link.parent >= 0) {
      const Transform& parentBody = _bodies[static_cast<std::size_t>(link.parent)]->transform();
      const Quaternion toParent = Inverse(parentBody.Rotation());
      link.restPosition = toParent * (object.transform().Position() - parentBody.Position());
      link.restRotation = toParent * object.transform().Rotation();
    }
    _bodies.emplace_back(&body);
  }
  return true;
}

void Puppet::OnEnable() {
  FixMusclePositions();
  CaptureTargets();
  PlaceBodiesAtTargets();
  for (Ref<Rigidbody>& body : _bodies) {
    if (body) body->gameObject().SetActive(true);
  }
  AddJoints();
  world().AddSystem<PuppetSystem>().Add(*this);
}

void Puppet::OnDisable() {
  if (auto* system = world().GetSystem<PuppetSystem>()) system->Remove(*this);
  RemoveJoints();
  for (Ref<Rigidbody>& body : _bodies) {
    if (body) body->gameObject().SetActive(false);
  }
}

void Puppet::PlaceBodiesAtTargets() {
  for (std::size_t i = 0; i < _links.size(); ++i) {
    Rigidbody* body = _bodies[i].Get();
    if (!body) continue;
    body->transform().SetPositionAndRotation(_links[i].targetPosition, _links[i].targetRotation);
    body->SetVelocity(Vectors::Zero);
    body->SetAngularVelocity(Vectors::Zero);
  }
}

void Puppet::AddJoints() {
  for (std::size_t i = 0; i < _links.size(); ++i) {
    Link& link = _links[i];
    if (link.parent < 0) continue;
    Rigidbody* child = _bodies[i].Get();
    Rigidbody* parent = _bodies[static_cast<std::size_t>(link.parent)].Get();
    if (!child || !parent || !child->IsInPhysics() || !parent->IsInPhysics()) continue;
    const PuppetMuscle& muscle = _muscles[i];
    // The joint sits at the part's origin; its frames agree at the authored pose, so the limits
    // are measured from there.
    const Vector3 pivotInChild = -link.center;
    const Vector3 pivotInParent = link.restPosition + link.restRotation * pivotInChild;
    btRigidBody& a = *parent->_body;
    btRigidBody& b = *child->_body;
    if (muscle.joint == PuppetJoint::Hinge) {
      const Vector3 z{0.0f, 0.0f, 1.0f};
      auto hinge = std::make_unique<btHingeConstraint>(a, b, JointFrame(link.restRotation, pivotInParent, z, muscle.hingeAxis),
                                                       JointFrame(QuaternionIdentity, pivotInChild, z, muscle.hingeAxis));
      hinge->setLimit(muscle.minAngle * SIMD_RADS_PER_DEG, muscle.maxAngle * SIMD_RADS_PER_DEG, JointSoftness,
                      JointBias, JointRelaxation);
      link.joint = std::move(hinge);
    } else {
      const Vector3 x{1.0f, 0.0f, 0.0f};
      const Vector3 y{0.0f, 1.0f, 0.0f};
      auto cone = std::make_unique<btConeTwistConstraint>(a, b, JointFrame(link.restRotation, pivotInParent, x, y),
                                                          JointFrame(QuaternionIdentity, pivotInChild, x, y));
      cone->setLimit(muscle.swing * SIMD_RADS_PER_DEG, muscle.swing * SIMD_RADS_PER_DEG,
                     muscle.twist * SIMD_RADS_PER_DEG, JointSoftness, JointBias, JointRelaxation);
      cone->setDamping(JointDamping);
      link.joint = std::move(cone);
    }
    child->_physics->Scene().World().addConstraint(link.joint.get(), true);
  }
}

void Puppet::RemoveJoints() {
  for (std::size_t i = 0; i < _links.size(); ++i) {
    Link& link = _links[i];
    if (!link.joint) continue;
    Rigidbody* child = _bodies[i].Get();
    Rigidbody* parent = _bodies[static_cast<std::size_t>(link.parent)].Get();
    // A body that left physics has already taken the joint out of the world with it.
    if (child && parent && child->IsInPhysics() && parent->IsInPhysics()) {
      child->_physics->Scene().World().removeConstraint(link.joint.get());
    }
    link.joint.reset();
  }
}

void Puppet::SetMode(PuppetMode mode) {
  if (_mode == mode) return;
  _mode = mode;
  for (Ref<Rigidbody>& body : _bodies) {
    if (!body) continue;
    body->SetIsKinematic(mode == PuppetMode::Disabled);
    body->SetVelocity(Vectors::Zero);
    body->SetAngularVelocity(Vectors::Zero);
  }
}

void Puppet::SetState(PuppetState state) {
  _state = state;
  _stillFor = 0.0f;
  _resurrection = 1.0f;
  if (state == PuppetState::Alive) {
    for (Ref<Rigidbody>& body : _bodies) {
      if (body) body->WakeUp();
    }
  }
}

void Puppet::Resurrect() {
  SetState(PuppetState::Alive);
  _resurrection = _resurrectTime > 0.0f ? 0.0f : 1.0f;
}

void Puppet::Hit(std::size_t index, float unpin, const Vector3& force, const Vector3& position) {
  SetPinWeight(_pinWeight - unpin);
  Rigidbody* body = index < _bodies.size() ? _bodies[index].Get() : nullptr;
  if (!body || !body->IsInPhysics() || body->IsKinematic()) return;
  btRigidBody& bullet = *body->_body;
  bullet.applyImpulse(ToBullet(force), ToBullet(position) - bullet.getWorldTransform().getOrigin());
  bullet.activate(true);
}

void Puppet::SetMuscleWeight(float weight) { _muscleWeight = std::clamp(weight, 0.0f, 1.0f); }
void Puppet::SetPinWeight(float weight) { _pinWeight = std::clamp(weight, 0.0f, 1.0f); }

void Puppet::FixedUpdate() {
  const float deltaTime = Time().DeltaTime();
  if (_mode == PuppetMode::Disabled) {
    FollowKinematically();
  } else if (_state == PuppetState::Alive) {
    if (_resurrection < 1.0f) _resurrection = std::min(1.0f, _resurrection + deltaTime / _resurrectTime);
    Drive();
  } else {
    SettleWhenStill(deltaTime);
  }
}

void Puppet::SettleWhenStill(float deltaTime) {
  // Jointed bodies lying on the floor creep and shiver by millimetres for a long while (the
  // solver's contacts and joint limits trade tiny pushes), and Bullet sleeps an island only when
  // every speed in it stays low for two seconds. A limp puppet whose bodies have all stayed within
  // RestDistance of where they were RestTime ago is at rest, so it sleeps (a hit wakes it again).
  _stillFor += deltaTime;
  if (_stillFor < RestTime) return;
  _stillFor = 0.0f;
  bool still = true;
  bool asleep = true;
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    Rigidbody* body = _bodies[i].Get();
    if (!body || !body->IsInPhysics()) continue;
    const Vector3 position = body->transform().Position();
    asleep = asleep && body->IsSleeping();
    still = still && Distance(position, _links[i].restCheckPosition) < RestDistance;
    _links[i].restCheckPosition = position;
  }
  if (!still || asleep) return;
  for (Ref<Rigidbody>& body : _bodies) {
    if (body) body->Sleep();
  }
}

void Puppet::FollowKinematically() {
  for (std::size_t i = 0; i < _links.size(); ++i) {
    if (Rigidbody* body = _bodies[i].Get()) {
      body->transform().SetPositionAndRotation(_links[i].targetPosition, _links[i].targetRotation);
    }
  }
}

void Puppet::Drive() {
  // Velocities are set, not forces added: a step closes a fixed share of the error whatever the
  // mass, and a share below 1 cannot overshoot, so strong muscles stay stable.
  const float muscle = _muscleWeight * _resurrection;
  const float pin = _pinWeight * _resurrection;
  if (muscle <= 0.0f && pin <= 0.0f) return;
  for (std::size_t i = 0; i < _links.size(); ++i) {
    Rigidbody* body = _bodies[i].Get();
    if (!body || !body->IsInPhysics()) continue;
    btRigidBody& bullet = *body->_body;
    const btTransform& pose = bullet.getWorldTransform();
    const btVector3 turn = RotationError(pose.getRotation(), ToBullet(_links[i].targetRotation)) * _muscleStrength;
    bullet.setAngularVelocity(Toward(bullet.getAngularVelocity(), turn, muscle));
    const btVector3 shift = (ToBullet(_links[i].targetPosition) - pose.getOrigin()) * _pinStrength;
    bullet.setLinearVelocity(Toward(bullet.getLinearVelocity(), shift, pin));
    bullet.activate(true);
  }
}

void Puppet::CaptureTargets() {
  for (Link& link : _links) {
    const Transform* part = link.part.Get();
    if (!part) continue;
    link.targetRotation = part->Rotation();
    link.targetPosition = part->Position() + link.targetRotation * link.center;
  }
}

void Puppet::ShowBodies() {
  // Parents come first in the muscle list, so a part placed here is not moved again by its parent.
  for (std::size_t i = 0; i < _links.size(); ++i) {
    Transform* part = _links[i].part.Get();
    const Rigidbody* body = _bodies[i].Get();
    if (!part || !body) continue;
    const Quaternion rotation = body->transform().Rotation();
    part->SetPositionAndRotation(body->transform().Position() - rotation * _links[i].center, rotation);
  }
}

void Puppet::AfterAnimation() {
  CaptureTargets();
  if (_mode == PuppetMode::Active) ShowBodies();
}

}  // namespace engine
