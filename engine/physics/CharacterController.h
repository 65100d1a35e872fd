#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : std::uint8_t {
  CollisionNone = 0,
  CollisionSides = 1u << 0u,
  CollisionAbove = 1u << 1u,
  CollisionBelow = 1u << 2u,
};

// An upright capsule moved by code: Move(motion) slides it along the solid colliders its layer
// collides with, climbs ledges up to StepOffset, and never passes through a wall however fast it
// goes. It is itself a collider, so queries hit it and triggers hear it; other controllers block it
// according to the layer collision matrix. It does not push rigid bodies or other controllers.
//
// The capsule ignores the object's rotation and scale: it always stands along +Y, centred at the
// object's position plus Center().
class CharacterController final : public Collider {
 public:
  static void Describe(TypeBuilder<CharacterController>& type);

  // Moves by `motion` (m, world space) and reports what it touched. A non-finite motion is refused
  // with a log line and nothing moves.
  std::uint8_t Move(const Vector3& motion);

  // Whether the last Move ended standing on a walkable surface (within SkinWidth of it).
  bool IsGrounded() const { return _isGrounded; }
  std::uint8_t Flags() const { return _flags; }
  // The displacement of the last Move over the frame's delta time (m/s).
  const Vector3& Velocity() const { return _velocity; }

  // m; must be positive.
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // Full height including both caps (m); below twice the radius the capsule is a sphere.
  float Height() const { return _height; }
  void SetHeight(float height);
  // How close to a surface still counts as touching it (m).
  float SkinWidth() const { return _skinWidth; }
  void SetSkinWidth(float skinWidth);
  // Highest ledge the controller walks onto (m).
  float StepOffset() const { return _stepOffset; }
  void SetStepOffset(float stepOffset);
  // Steepest surface it walks up, in degrees from horizontal; steeper ones act as walls.
  float SlopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees);

  const char* TypeName() const override { return "CharacterController"; }

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, std::string& error) const override;
  void ShapePose(Vector3& position, Quaternion& rotation) const override;
  bool JoinsRigidbody() const override { return false; }

 private:
  bool RefuseNegative(const char* field, float value) const;
  void PlaceAt(const Vector3& capsuleCentre);

  float _radius = 0.5f;
  float _height = 2.0f;
  float _skinWidth = 0.08f;
  float _stepOffset = 0.3f;
  float _slopeLimit = 45.0f;
  Vector3 _velocity{0.0f};
  std::uint8_t _flags = CollisionNone;
  bool _isGrounded = false;
};

}  // namespace engine
