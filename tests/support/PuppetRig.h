/*
 * Builds a posed figure in a World and hands back the Puppet on it. HumanPuppet places named part
 * objects under a "Body" object, RestPoseKeeper records their local pose and restores it, and
 * HumanMuscles supplies muscles for the same parts. Muscles name their part and parent as strings,
 * so a part renamed in one function has to be renamed in the other. The figure stays inactive
 * until its pose, muscles, layer and mode are set.
 */
#pragma once

// A humanoid figure of eleven parts with the muscles of a puppet over it, for the puppet's tests
// and benchmark. Parts are laid out as the humanoid enemy's body is.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Puppet.h"

namespace engine::testing {

// Stands in for an animator: puts every part below its object back in its authored pose each
// LateUpdate, as a clip at rest would.
class RestPoseKeeper : public Behaviour {
 public:
  // Takes the parts' present local pose as the rest pose, so it has to run after they are placed.
  // Clearing first keeps a second call from listing a part twice.
  void Remember() {
    _parts.clear();
    Collect(transform());
  }
  void LateUpdate() override {
    for (const Kept& kept : _parts) {
      kept.part->SetLocalPosition(kept.position);
      kept.part->SetLocalRotation(kept.rotation);
    }
  }

 private:
  struct Kept {
    // Not owned: a kept part has to stay alive for as long as LateUpdate may run.
    Transform* part;
    Vector3 position;
    Quaternion rotation;
  };
  void Collect(Transform& root) {
    for (Transform* child : root.Children()) {
      // Leaves out a child whose name ends in " Body", with everything below it, so neither is put
      // back. The leading space counts: a plain "Body" does not match.
      if (child->gameObject().Name().ends_with(" Body")) continue;
      _parts.push_back({child, child->LocalPosition(), child->LocalRotation()});
      Collect(*child);
    }
  }
  std::vector<Kept> _parts;
};

inline std::vector<PuppetMuscle> HumanMuscles() {
  // Hangs the shape from the part's origin: a length of 0.32 puts the centre at y = -0.16.
  auto capsule = [](std::string part, std::string parent, float diameter, float length, float mass) {
    PuppetMuscle muscle;
    muscle.part = std::move(part);
    muscle.parent = std::move(parent);
    muscle.size = {diameter, length, diameter};
    muscle.center = {0.0f, -length * 0.5f, 0.0f};
    muscle.mass = mass;
    return muscle;
  };
  auto hinge = [](PuppetMuscle muscle, float minAngle, float maxAngle) {
    muscle.joint = PuppetJoint::Hinge;
    muscle.minAngle = minAngle;
    muscle.maxAngle = maxAngle;
    return muscle;
  };
  // Sets only the two limits; unlike hinge, it leaves the joint kind at what PuppetMuscle starts
  // with.
  auto cone = [](PuppetMuscle muscle, float swing, float twist) {
    muscle.swing = swing;
    muscle.twist = twist;
    return muscle;
  };
  PuppetMuscle pelvis;
  pelvis.part = "Pelvis";
  pelvis.shape = PuppetShape::Box;
  pelvis.size = {0.34f, 0.18f, 0.2f};
  pelvis.mass = 10.0f;
  // Starts as a copy of the pelvis to keep its box shape, so the part, parent, size, centre and
  // mass must all be replaced. The centre, 0.26, is half the height of 0.52, which makes the box
  // rise from its origin.
  PuppetMuscle spine = cone(pelvis, 20.0f, 15.0f);
  spine.part = "Spine";
  spine.parent = "Pelvis";
  spine.size = {0.4f, 0.52f, 0.24f};
  spine.center = {0.0f, 0.26f, 0.0f};
  spine.mass = 15.0f;
  PuppetMuscle skull = cone(capsule("Skull", "Spine", 0.26f, 0.28f, 4.0f), 30.0f, 30.0f);
  // The capsule helper put the centre below the origin, at -0.14; the skull sits above its own.
  skull.center = {0.0f, 0.13f, 0.0f};
  // Every parent stands before its children. The masses add up to 58: 29 for the trunk and skull,
  // 7 for the arms and 22 for the legs. Forearms and shins have mirrored ranges because they bend
  // in opposite directions.
  return {pelvis,
          spine,
          skull,
          cone(capsule("UpperArmL", "Spine", 0.1f, 0.32f, 2.0f), 45.0f, 20.0f),
          hinge(capsule("ForearmL", "UpperArmL", 0.09f, 0.3f, 1.5f), -120.0f, 10.0f),
          cone(capsule("UpperArmR", "Spine", 0.1f, 0.32f, 2.0f), 45.0f, 20.0f),
          hinge(capsule("ForearmR", "UpperArmR", 0.09f, 0.3f, 1.5f), -120.0f, 10.0f),
          cone(capsule("ThighL", "Pelvis", 0.14f, 0.46f, 7.0f), 45.0f, 15.0f),
          hinge(capsule("ShinL", "ThighL", 0.11f, 0.42f, 4.0f), -10.0f, 120.0f),
          cone(capsule("ThighR", "Pelvis", 0.14f, 0.46f, 7.0f), 45.0f, 15.0f),
          hinge(capsule("ShinR", "ThighR", 0.11f, 0.42f, 4.0f), -10.0f, 120.0f)};
}

// A figure standing with its feet at `feet`, its parts under "Body" held in their pose, and a
// puppet of eleven bodies on the figure's object.
inline Puppet& HumanPuppet(World& world, const std::string& name, const Vector3& feet, int bodyLayer,
                           PuppetMode mode = PuppetMode::Active,
                           std::vector<PuppetMuscle> muscles = HumanMuscles()) {
  GameObject& figure = world.CreateGameObject(name);
  figure.SetActive(false);
  figure.transform().SetPosition(feet);
  GameObject& body = world.CreateGameObject("Body", &figure.transform());
  // The position is local to the parent, and the returned transform lets a limb be nested in one
  // expression, the upper part being made first.
  auto part = [&world](const char* partName, Transform& parent, const Vector3& position) -> Transform& {
    GameObject& object = world.CreateGameObject(partName, &parent);
    object.transform().SetLocalPosition(position);
    return object.transform();
  };
  // Heights add up from the feet: the thigh starts at 0.95 - 0.05 = 0.90 and the shin at 0.46, so
  // a shin 0.42 long ends 0.04 above the ground.
  Transform& pelvis = part("Pelvis", body.transform(), {0.0f, 0.95f, 0.0f});
  Transform& spine = part("Spine", pelvis, {0.0f, 0.08f, 0.0f});
  part("Skull", spine, {0.0f, 0.55f, 0.0f});
  part("ForearmL", part("UpperArmL", spine, {-0.25f, 0.48f, 0.0f}), {0.0f, -0.3f, 0.0f});
  part("ForearmR", part("UpperArmR", spine, {0.25f, 0.48f, 0.0f}), {0.0f, -0.3f, 0.0f});
  part("ShinL", part("ThighL", pelvis, {-0.1f, -0.05f, 0.0f}), {0.0f, -0.44f, 0.0f});
  part("ShinR", part("ThighR", pelvis, {0.1f, -0.05f, 0.0f}), {0.0f, -0.44f, 0.0f});
  // Has to follow the last part, since Remember keeps only what exists by then. "Body" is the root
  // of the walk and is not kept itself, so it can be moved without being put back.
  body.AddComponent<RestPoseKeeper>().Remember();
  auto& puppet = figure.AddComponent<Puppet>();
  puppet.SetMuscles(std::move(muscles));
  puppet.SetBodyLayer(bodyLayer);
  puppet.SetMode(mode);
  figure.SetActive(true);
  return puppet;
}

}  // namespace engine::testing
