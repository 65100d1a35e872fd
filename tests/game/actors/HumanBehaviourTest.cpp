// The humanoid base: the agony a head crab sets off, and the sideways aim angle of a tilted human.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/actors/HumanBehaviour.h"
#include "tests/game/CombatFixture.h"

using engine::Vector3;

namespace {

// A human of the player's side holding a gun, whose aim pose follows its target within one frame.
class HumanBehaviourTest : public CombatFixture {
 protected:
  HumanBehaviour& SpawnHuman() {
    WriteWeapon("gun", "Rifle", "Rifle", "");
    content.Write("assets/animators/human.json", R"({"type": "AnimatorController", "name": "Human", "parameters": [
      {"name": "VelocityMagnitude", "parameterType": "Float"}, {"name": "ForwardVelocity", "parameterType": "Float"},
      {"name": "HorizontalVelocity", "parameterType": "Float"}, {"name": "AimVertical", "parameterType": "Float"},
      {"name": "AimHorizontal", "parameterType": "Float"}, {"name": "OnAgony", "parameterType": "Trigger"},
      {"name": "HeadcrabAttached", "parameterType": "Bool"}]})");
    engine::GameObject& human = Spawn("templates/human.json", R"({"id": "human", "name": "Human", "layer": "Ally",
      "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100},
        {"type": "ShootingBehaviour", "_weapon": "gun"},
        {"type": "HumanBehaviour", "_aimSpeed": 1000}],
      "children": [
        {"id": "body", "name": "Body", "components": [{"type": "Animator", "_controller": "assets/animators/human.json"}]},
        {"id": "gun", "name": "Gun", "components": [{"type": "WeaponObject", "_data": "assets/weapons/gun.json"}]}]})");
    Step();
    return *human.GetComponent<HumanBehaviour>();
  }
};

TEST_F(HumanBehaviourTest, AgonyPutsTheHeldWeaponAway) {
  HumanBehaviour& human = SpawnHuman();
  engine::GameObject& gun = human.transform().Find("Gun")->gameObject();
  ASSERT_TRUE(gun.ActiveSelf());

  human.TriggerAgony();
  EXPECT_FALSE(gun.ActiveSelf()) << "a taken-over human holds no weapon";
  EXPECT_TRUE(human.Animator()->ConsumeTrigger("OnAgony"));
  EXPECT_TRUE(human.Animator()->GetBool("HeadcrabAttached"));
}

TEST_F(HumanBehaviourTest, TheSidewaysAimIsMeasuredAboutTheHumansOwnDownAxis) {
  HumanBehaviour& human = SpawnHuman();
  EntityBehaviour& target = MakeActor("target", {0, 0, 10});
  human.SetTarget(&target);
  struct Case {
    const char* what;
    Vector3 euler;      // the human's rotation, degrees
    Vector3 targetAt;   // seen from the shoot point at the origin
    float aimHorizontal;  // a quarter of the signed angle
  };
  const Case cases[] = {
      {"upright, the target ahead on its right", {0, 0, 0}, {5, 0, 5}, 45 * 0.25f},
      {"upright, the target ahead on its left", {0, 0, 0}, {-5, 0, 5}, -45 * 0.25f},
      {"rolled over onto its back: the world's right is its left", {0, 0, 180}, {5, 0, 5}, -45 * 0.25f},
      // Facing 30 degrees down the slope and leaning 30 degrees: a target a little to the world's
      // right lies on its left; the angle to the tilted forward axis is 30.49 degrees.
      {"tilted on a slope", {30, 0, -30}, {1, 0, 10}, -30.489f * 0.25f},
  };
  for (const Case& c : cases) {
    human.transform().SetRotation(engine::Euler(c.euler));
    target.transform().SetPosition(c.targetAt);
    human.UpdateAimDirection(Vector3(0.0f));
    EXPECT_NEAR(human.Animator()->GetFloat("AimHorizontal"), c.aimHorizontal, 0.01f) << c.what;
  }
}

}  // namespace
