#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class PuppetShape { Capsule, Box };
enum class PuppetJoint { ConeTwist, Hinge };

// One body of a puppet, authored once per character template: the animated part it follows (and
// moves while the puppet is active), its shape and mass, and the joint that holds it to the body
// of its parent part. Joint limits are measured from the part's authored pose.
struct PuppetMuscle {
  static void Describe(TypeBuilder<PuppetMuscle>& type);

  std::string part;    // name of the animated part below the puppet
  std::string parent;  // part of the muscle it hangs from, listed earlier; empty for the root body
  PuppetShape shape = PuppetShape::Capsule;
  Vector3 center{0.0f};  // m, in the part's space: where the body's mass sits
  // m: a box's edges; a capsule's diameter (x) and full length along the part's Y axis (y).
  Vector3 size{0.1f, 0.3f, 0.1f};
  float mass = 1.0f;  // kg
  PuppetJoint joint = PuppetJoint::ConeTwist;
  float swing = 30.0f;  // degrees the part's Y axis may lean away from its authored direction
  float twist = 15.0f;  // degrees the part may turn either way about its Y axis
  Vector3 hingeAxis{1.0f, 0.0f, 0.0f};  // in the part's space
  float minAngle = 0.0f;                // degrees about the hinge axis
  float maxAngle = 90.0f;
};

}  // namespace engine
