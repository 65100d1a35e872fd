/*
 * Checks that references to a game object and its component, also when held through two base
 * classes, read null once the object is destroyed, yet still resolve while it is switched off.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

struct Damageable {
  virtual ~Damageable() = default;
};
class Target : public Behaviour, public Damageable {};

TEST(RefTest, ReadsNullOnceTheTargetIsDestroyedButNotWhenSwitchedOff) {
  testing::TestWorld world;
  GameObject& object = world.Create("target");
  Target& target = object.AddComponent<Target>();
  Ref<GameObject> objectRef = object;
  Ref<Target> targetRef = target;
  Ref<Behaviour> baseRef = targetRef;
  // Damageable is unrelated to Behaviour, so this reference must learn of the destruction through
  // a plain interface pointer.
  Ref<Damageable> interfaceRef = static_cast<Damageable*>(&target);

  object.SetActive(false);
  EXPECT_EQ(targetRef.Get(), &target);
  world->Destroy(object);
  world.Step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(targetRef);
  EXPECT_FALSE(baseRef);
  EXPECT_FALSE(interfaceRef);

  // A new object made in the freed slot is not mistaken for the old one.
  world.Create("reuse").AddComponent<Target>();
  EXPECT_FALSE(targetRef);
  EXPECT_TRUE(targetRef == nullptr);
}

}  // namespace
}  // namespace engine
