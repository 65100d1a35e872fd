/*
 * Keeps the local pose as the source and derives the world pose from it on demand. Setters write
 * local values and mark the subtree dirty; world setters first convert into the parent's space.
 * World getters call UpdateWorld, which cleans the ancestors and then caches the result. Two rules
 * hold this together: whatever lies below a dirty transform is dirty too, and a parent pointer is
 * matched by an entry in that parent's child list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Per component; a zero scale gives zero rather than infinity.
Vector3 SafeDivide(const Vector3& value, const Vector3& scale) {
  auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z)};
}
}  // namespace

void Transform::MarkWorldDirty() {
  // A dirty transform's descendants are all dirty already, so the walk stops there.
  if (_worldDirty) return;
  _worldDirty = true;
  // Counts changes from clean to dirty, not setter calls: three moves with no read between them
  // add one.
  ++_version;
  for (Transform* child : _children) child->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
  if (!_worldDirty) return;
  if (_parent) {
    // The parent must be clean first, since its cached values feed the next lines. Under an
    // unrotated parent at (10, 0, 0) with scale 2, a local position of (1, 0, 0) gives (12, 0, 0).
    _parent->UpdateWorld();
    _worldPosition = _parent->_worldPosition + _parent->_worldRotation * (_parent->_worldScale * _localPosition);
    // Renormalized so that rounding does not build up down a deep hierarchy.
    _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    _worldScale = _parent->_worldScale * _localScale;
  } else {
    _worldPosition = _localPosition;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldDirty = false;
}

// Cleaning first re-arms the counter: on a transform left dirty, MarkWorldDirty would return early
// and a later change would not alter the number.
std::uint64_t Transform::Version() const {
  UpdateWorld();
  return _version;
}

Vector3 Transform::Position() const {
  UpdateWorld();
  return _worldPosition;
}

Quaternion Transform::Rotation() const {
  UpdateWorld();
  return _worldRotation;
}

Vector3 Transform::LossyScale() const {
  UpdateWorld();
  return _worldScale;
}

void Transform::SetPosition(const Vector3& position) {
  // On an axis where the parent's world scale is zero the local value becomes 0, so the requested
  // position is not reached there.
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
  SetLocalRotation(_parent ? glm::normalize(glm::inverse(_parent->Rotation()) * rotation) : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::EulerAngles() const { return engine::EulerAngles(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }
Vector3 Transform::LocalEulerAngles() const { return engine::EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

void Transform::SetLocalPosition(const Vector3& position) {
  _localPosition = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  _localRotation = glm::normalize(rotation);
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  _localScale = scale;
  MarkWorldDirty();
}

Vector3 Transform::Forward() const { return Rotation() * Vectors::Forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::Right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::Up; }

void Transform::SetForward(const Vector3& forward) {
  // A vector that normalizes to zero gives no heading to turn to.
  if (Normalize(forward) == Vectors::Zero) return;
  SetRotation(LookRotation(forward, Vectors::Up));
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  const Vector3 direction = worldPoint - Position();
  if (Normalize(direction) == Vectors::Zero) return;
  SetRotation(LookRotation(direction, worldUp));
}

void Transform::Translate(const Vector3& delta) { SetPosition(Position() + delta); }

// Multiplying on the right turns about the transform's own axes; on the left it would turn about
// the parent's.
void Transform::Rotate(const Vector3& eulerDegrees) { SetLocalRotation(_localRotation * Euler(eulerDegrees)); }

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
  UpdateWorld();
  return _worldPosition + _worldRotation * (_worldScale * localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
  UpdateWorld();
  // Undoes TransformPoint in reverse order: position, then rotation, then scale.
  const Vector3 unrotated = glm::inverse(_worldRotation) * (worldPoint - _worldPosition);
  return SafeDivide(unrotated, _worldScale);
}

// Directions follow the rotation only; TransformVector applies the scale as well, and neither adds
// the position.
Vector3 Transform::TransformDirection(const Vector3& localDirection) const { return Rotation() * localDirection; }

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
  return glm::inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
  UpdateWorld();
  return _worldRotation * (_worldScale * localVector);
}

// Marks nothing dirty, so a caller that keeps the transform has to do that itself, as SetParent
// does.
void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot parent '", gameObject().Name(), "' under '", parent->gameObject().Name(),
               "': that would make it its own ancestor");
    return;
  }
  if (parent && &parent->gameObject().world() != &gameObject().world()) {
    Log::Error("Cannot parent '", gameObject().Name(), "' under an object of another world");
    return;
  }
  // Read while the old parent is still linked; a dirty transform asked later would work out its
  // pose from the new one.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();

  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);

  if (worldPositionStays) {
    if (parent) {
      _localPosition = parent->InverseTransformPoint(worldPosition);
      _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
      // A world scale of 6 under a parent of scale 2 is stored as 3.
      _localScale = SafeDivide(worldScale, parent->LossyScale());
    } else {
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    }
  }
  _worldDirty = false;  // force the walk below: the whole subtree moved under a new parent
  MarkWorldDirty();
  gameObject().PropagateActivation();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // The path "a/b" finds child a, then its child b. An empty path returns this transform, and one
  // trailing slash makes no difference. Among children sharing a name the first is taken, and the
  // search does not come back to try the next.
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->_children) {
      if (child->gameObject().Name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::size_t Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
