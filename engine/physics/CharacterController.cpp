#include "engine/physics/CharacterController.h"

#include "engine/content/TypeBuilder.h"
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBullet;
using bullet::ToBullet;

namespace {

// The capsule comes to rest this far outside what it touches, so the next move starts clear.
constexpr btScalar RestingGap = btScalar(1e-3);
// Resolving one contact can push into another (a corner); a few passes settle it.
constexpr int ResolvePasses = 4;
constexpr int MaximumNormals = 4;
// Below this slant a contact cannot lift the capsule or steer it sideways without huge pushes.
constexpr btScalar MinimumLift = btScalar(0.2);

enum class Phase { StepUp, Vertical, Sideways, Down };

// One Move against the shapes gathered around it. Motion is cut into pieces no longer than half the
// radius, so the capsule's axis never crosses a surface within one piece: that, not a swept test,
// is what keeps fast moves from passing through thin walls. After each piece the capsule is pushed
// out of whatever it overlaps and the rest of the motion loses its part into those surfaces, which
// is the slide along walls and floors.
class CapsuleMover {
 public:
  CapsuleMover(const std::vector<ShapeCandidate>& shapes, btScalar radius, btScalar halfSegment, btScalar slopeLimit)
      : _shapes(shapes),
        _radius(radius),
        _halfSegment(halfSegment),
        _walkable(std::cos(slopeLimit * Mathf::Deg2Rad)),
        _maximumPiece(radius * btScalar(0.5)) {}

  void Slide(btVector3& centre, const btVector3& motion, Phase phase) {
    btVector3 remaining = motion;
    // Every piece either uses up maximumPiece of the motion or removes a direction from it.
    const int limit = static_cast<int>(motion.length() / _maximumPiece) + 2 * MaximumNormals;
    for (int piece = 0; piece < limit; ++piece) {
      const btScalar length = remaining.length();
      if (length < btScalar(1e-6)) break;
      const btVector3 step = length > _maximumPiece ? remaining * (_maximumPiece / length) : remaining;
      centre += step;
      remaining -= step;
      btVector3 normals[MaximumNormals];
      const int count = Resolve(centre, phase, normals);
      for (int i = 0; i < count; ++i) {
        const btScalar into = remaining.dot(normals[i]);
        if (into < 0) remaining -= normals[i] * into;
      }
    }
  }

  // Whether a walkable surface lies within `reach` below the capsule.
  bool GroundWithin(const btVector3& centre, btScalar reach) const {
    const bullet::Capsule capsule = At(centre);
    for (const ShapeCandidate& candidate : _shapes) {
      if (!MayTouch(candidate, centre, reach)) continue;
      bullet::Contact contact;
      if (bullet::CapsuleContact(capsule, *candidate.shape, candidate.pose, contact) && contact.distance < reach &&
          contact.surfaceUp >= _walkable) {
        return true;
      }
    }
    return false;
  }

  std::uint8_t flags = CollisionNone;
  bool grounded = false;
  // Highest point the capsule may stand on: its feet at the start of the move plus a step.
  btScalar highestFoothold = 0;

 private:
  bullet::Capsule At(const btVector3& centre) const {
    const btVector3 half(0, _halfSegment, 0);
    return {centre - half, centre + half, _radius};
  }

  // Whether the capsule at `centre`, grown by `margin`, may touch the candidate: their boxes meet.
  bool MayTouch(const ShapeCandidate& candidate, const btVector3& centre, btScalar margin) const {
    const btVector3 extent(_radius + margin, _halfSegment + _radius + margin, _radius + margin);
    return candidate.MayTouch(centre - extent, centre + extent);
  }

  int Resolve(btVector3& centre, Phase phase, btVector3 (&normals)[MaximumNormals]) {
    int count = 0;
    for (int pass = 0; pass < ResolvePasses; ++pass) {
      bool moved = false;
      for (const ShapeCandidate& candidate : _shapes) {
        if (!MayTouch(candidate, centre, 0)) continue;
        bullet::Contact contact;
        if (!bullet::CapsuleContact(At(centre), *candidate.shape, candidate.pose, contact)) continue;
        if (contact.distance >= 0) continue;
        const btVector3 normal = Push(centre, contact, phase);
        moved = true;
        if (phase != Phase::StepUp) Record(contact, phase);  // the trial lift reports nothing
        if (count < MaximumNormals) normals[count++] = normal;
      }
      if (!moved) break;
    }
    return count;
  }

  // Moves the capsule out of one overlap; returns the direction of the push.
  btVector3 Push(btVector3& centre, const bullet::Contact& contact, Phase phase) const {
    const btScalar depth = RestingGap - contact.distance;
    const bool walkable = Walkable(contact, phase);
    const btVector3& normal = contact.normal;
    // Where the contact sits on the capsule's lower cap.
    const btScalar contactHeight = centre.y() - _halfSegment - _radius * normal.y();
    if (phase == Phase::Down && walkable && normal.y() > MinimumLift && contactHeight <= highestFoothold) {
      // Coming down onto something walkable (a floor, a ledge's edge): stand on it rather than
      // slide off its rounded contact. An edge higher than a step is a wall, however it is met.
      centre.setY(centre.y() + depth / normal.y());
      return {0, 1, 0};
    }
    if (phase == Phase::Sideways && !walkable && normal.y() > 0) {
      // A surface too steep to walk (a wall's foot, a steep ramp) stops the capsule like a wall
      // rather than lifting it: push out horizontally by as much as clears the overlap.
      const btVector3 flat(normal.x(), 0, normal.z());
      const btScalar flatLength = flat.length();
      if (flatLength > MinimumLift) {
        centre += flat / flatLength * (depth / flatLength);
        return flat / flatLength;
      }
    }
    centre += normal * depth;
    return normal;
  }

  // Walking into a ledge's edge, the slant of the contact counts, so only the step lift gets over
  // it; coming down onto one, the flat top it belongs to counts.
  bool Walkable(const bullet::Contact& contact, Phase phase) const {
    return (phase == Phase::Sideways ? contact.normal.y() : contact.surfaceUp) >= _walkable;
  }

  void Record(const bullet::Contact& contact, Phase phase) {
    if (Walkable(contact, phase)) {
      flags |= CollisionBelow;
      grounded = true;
    } else if (contact.normal.y() <= -_walkable) {
      flags |= CollisionAbove;
    } else {
      flags |= CollisionSides;
    }
  }

  const std::vector<ShapeCandidate>& _shapes;
  btScalar _radius;
  btScalar _halfSegment;
  btScalar _walkable;  // smallest normal.y of a walkable surface
  btScalar _maximumPiece;
};

}  // namespace

bool CharacterController::RefuseNegative(const char* field, float value) const {
  if (std::isfinite(value) && value >= 0.0f) return false;
  Log::Error("CharacterController on '", gameObject().Name(), "': ", field, " ", value,
             " must be finite and not negative; it is left unchanged");
  return true;
}

void CharacterController::SetRadius(float radius) {
  _radius = radius;
  Rebuild();
}

void CharacterController::SetHeight(float height) {
  _height = height;
  Rebuild();
}

void CharacterController::SetSkinWidth(float skinWidth) {
  if (!RefuseNegative("skin width", skinWidth)) _skinWidth = skinWidth;
}

void CharacterController::SetStepOffset(float stepOffset) {
  if (!RefuseNegative("step offset", stepOffset)) _stepOffset = stepOffset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!RefuseNegative("slope limit", degrees)) _slopeLimit = std::min(degrees, 90.0f);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3& /*scale*/,
                                                                   std::string& error) const {
  if (!(_radius > 0.0f) || !std::isfinite(_radius) || !(_height >= 0.0f) || !std::isfinite(_height)) {
    error = "radius " + std::to_string(_radius) + " and height " + std::to_string(_height) +
            " must be finite, the radius positive and the height not negative";
    return nullptr;
  }
  return std::make_unique<btCapsuleShape>(_radius, std::max(0.0f, _height - 2.0f * _radius));
}

void CharacterController::ShapePose(Vector3& position, Quaternion& rotation) const {
  position = transform().Position() + Center();
  rotation = QuaternionIdentity;
}

void CharacterController::PlaceAt(const Vector3& capsuleCentre) {
  transform().SetPosition(capsuleCentre - Center());
  _seenVersion = transform().Version();
  btCollisionObject& object = *_object;
  object.getWorldTransform().setOrigin(ToBullet(capsuleCentre));
  _physics->Scene().World().updateSingleAabb(&object);
}

std::uint8_t CharacterController::Move(const Vector3& motion) {
  if (!IsFinite(motion)) {
    Log::Error("CharacterController on '", gameObject().Name(), "': Move(", bullet::Describe(motion),
               ") is not finite; nothing moves");
    return CollisionNone;
  }
  if (!_object) {
    Log::Warning("CharacterController on '", gameObject().Name(),
                 "': Move while the controller is off or out of physics; nothing moves");
    return CollisionNone;
  }
  PhysicsScene& scene = _physics->Scene();
  const btVector3 start = ToBullet(transform().Position() + Center());
  const btScalar halfSegment = std::max(0.0f, _height * 0.5f - _radius);

  // Everything the capsule can reach during this move, filtered once.
  const btScalar reach = Magnitude(motion) + _radius + halfSegment + _stepOffset + _skinWidth;
  std::vector<ShapeCandidate>& shapes = scene.candidates;
  shapes.clear();
  scene.GatherShapes(start - btVector3(reach, reach, reach), start + btVector3(reach, reach, reach), shapes);
  const LayerSettings& layers = _physics->Layers();
  const int layer = gameObject().Layer();
  std::erase_if(shapes, [this, &layers, layer](const ShapeCandidate& candidate) {
    const Collider& other = *candidate.collider;
    return &other == this || other.IsTrigger() || !layers.Collides(layer, other.gameObject().Layer());
  });

  CapsuleMover mover(shapes, _radius, halfSegment, _slopeLimit);
  mover.highestFoothold = start.y() - halfSegment - _radius + _stepOffset + 2 * RestingGap;
  btVector3 centre = start;
  const btVector3 up(0, 1, 0);
  const btScalar rise = std::max(0.0f, motion.y);
  const btScalar fall = std::max(0.0f, -motion.y);
  const btVector3 sideways(motion.x, 0, motion.z);
  if (rise > 0) mover.Slide(centre, up * rise, Phase::Vertical);

  // Steps: lift by the step offset, walk, and come down again by as much as was lifted. A ledge
  // no higher than the lift is cleared on the way across; a taller one stops the walk.
  btScalar lifted = 0;
  const bool stepping = _isGrounded && rise == 0 && _stepOffset > 0 && sideways.length2() > btScalar(1e-12);
  if (stepping) {
    const btScalar before = centre.y();
    mover.Slide(centre, up * _stepOffset, Phase::StepUp);
    lifted = centre.y() - before;
  }
  mover.Slide(centre, sideways, Phase::Sideways);
  if (lifted + fall > 0) mover.Slide(centre, up * -(lifted + fall), Phase::Down);
  if (!mover.grounded) mover.grounded = mover.GroundWithin(centre, _skinWidth);

  PlaceAt(FromBullet(centre));
  _flags = mover.flags;
  _isGrounded = mover.grounded;
  const float delta = Time().DeltaTime();
  _velocity = delta > 0.0f ? FromBullet(centre - start) / delta : Vectors::Zero;
  return _flags;
}

void CharacterController::Describe(TypeBuilder<CharacterController>& type) {
  type.Base<Collider>()
      .Field("_radius", &CharacterController::_radius, FieldRange::Distance)
      .Field("_height", &CharacterController::_height, FieldRange::Distance)
      .Field("_skinWidth", &CharacterController::_skinWidth)
      .Field("_stepOffset", &CharacterController::_stepOffset)
      .Field("_slopeLimit", &CharacterController::_slopeLimit);
}

}  // namespace engine
