/*
 * Checks which colliders become navigation mesh input, then builds a mesh from them and asks for a
 * path across it. Six boxes are placed, and four are left out for one reason each: being a
 * trigger, lying on another layer, having a rigidbody, or belonging to an inactive object.
 */
#include <gtest/gtest.h>

#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr int Solid = 7;

BoxCollider& AddBox(testing::TestWorld& world, const char* name, const Vector3& position, const Vector3& size,
                    int layer = Solid) {
  GameObject& object = world.Create(name);
  object.SetLayer(layer);
  object.transform().SetPosition(position);
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  return box;
}

TEST(NavMeshSourceCollectorTest, StaticSolidCollidersOnTheSourceLayersBuildAMeshWithCorners) {
  testing::TestWorld world;
  world->AddSystem<PhysicsWorld>();
  AddBox(world, "floor", {0, -0.5f, 0}, {40, 1, 40});
  AddBox(world, "wall", {0, 1, 0}, {0.5f, 2, 20});
  AddBox(world, "trigger", {0, 1, 15}, {2, 2, 2}).SetIsTrigger(true);
  AddBox(world, "other layer", {5, 1, 0}, {2, 2, 2}, 0);
  AddBox(world, "crate", {-5, 1, 0}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
  GameObject& hidden = AddBox(world, "hidden", {8, 1, 0}, {1, 1, 1}).gameObject();
  hidden.SetActive(false);

  const NavMeshSource source = CollectNavMeshSource(world.world(), 1u << Solid, "arena");
  ASSERT_EQ(source.boxes.size(), 2u) << "floor and wall only";
  // Boxes store half sizes, so the wall's (0.5, 2, 20) becomes (0.25, 1, 10); index 1 relies on
  // the order of creation.
  EXPECT_EQ(source.boxes[1].halfExtents, (Vector3{0.25f, 1, 10}));

  NavigationSystem& navigation = world->AddSystem<NavigationSystem>();
  ASSERT_EQ(navigation.LoadMesh(source, NavigationSettings{}), NavMeshLoadResult::Built);
  NavMeshPath path;
  ASSERT_TRUE(navigation.CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMeshAreas::AllAreas, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
  // The wall covers z from -10 to 10 on a floor reaching 20, so the path needs at least a start, a
  // turn and an end.
  EXPECT_GE(path.Corners().size(), 3u) << "the way goes round the wall's end";
}

}  // namespace
}  // namespace engine
