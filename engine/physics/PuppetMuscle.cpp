/*
 * Registers the muscle's two enums and its fields with the TypeBuilder under string names. The
 * enums come before the fields that use them. The strings are separate from the C++ identifiers,
 * so renaming a member does not change the name it is registered under.
 */
#include "engine/physics/PuppetMuscle.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

void PuppetMuscle::Describe(TypeBuilder<PuppetMuscle>& type) {
  type.Enum<PuppetShape>({{"Capsule", PuppetShape::Capsule}, {"Box", PuppetShape::Box}})
      .Enum<PuppetJoint>({{"ConeTwist", PuppetJoint::ConeTwist}, {"Hinge", PuppetJoint::Hinge}})
      .Field("part", &PuppetMuscle::part)
      .Field("parent", &PuppetMuscle::parent)
      .Field("shape", &PuppetMuscle::shape)
      .Field("center", &PuppetMuscle::center)
      .Field("size", &PuppetMuscle::size)
      .Field("mass", &PuppetMuscle::mass)
      .Field("joint", &PuppetMuscle::joint)
      .Field("swing", &PuppetMuscle::swing)
      .Field("twist", &PuppetMuscle::twist)
      .Field("hingeAxis", &PuppetMuscle::hingeAxis)
      .Field("minAngle", &PuppetMuscle::minAngle)
      .Field("maxAngle", &PuppetMuscle::maxAngle);
}

}  // namespace engine
