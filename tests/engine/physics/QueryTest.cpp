#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using QueryTest = PhysicsFixture;

TEST_F(QueryTest, LayerMasksChooseWhatIsSeenAndAMissingLayerSeesNothing) {
  Box("EnemyWall", {0, 0, 3}, {4, 4, 0.2f}, Enemy);
  Box("SolidWall", {0, 0, 6}, {4, 4, 0.2f}, Solid);
  const LayerSettings& layers = physics.Layers();

  struct Case {
    std::uint32_t mask;
    const char* expected;  // first ray hit; nullptr: none
    std::size_t overlaps;  // of a sphere touching both walls
  };
  const Case cases[] = {
      {PhysicsWorld::AllLayers, "EnemyWall", 2},
      {layers.GetMask({"Solid"}), "SolidWall", 1},
      {layers.GetMask({"Enemy", "Solid"}), "EnemyWall", 2},
      {layers.GetMask({"Ally"}), nullptr, 0},
      {layers.GetMask({"NoSuchLayer"}), nullptr, 0},
  };
  std::vector<Collider*> overlaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "no hit");
    RaycastHit hit;
    const bool found = physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 20.0f, c.mask);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found) {
      EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
    }
    // The same mask rules hold for overlaps.
    physics.OverlapSphere({0, 0, 4.5f}, 2.0f, overlaps, c.mask);
    EXPECT_EQ(overlaps.size(), c.overlaps);
  }
  EXPECT_EQ(layers.GetMask({"NoSuchLayer"}), 0u);
}

TEST_F(QueryTest, OverlapListsEveryColliderInCreationOrder) {
  // An actor of three colliders under a kinematic body: body, head and a weapon box.
  GameObject& actor = world.Create("Actor");
  actor.SetLayer(Enemy);
  auto& body = actor.AddComponent<CapsuleCollider>();
  body.SetCenter({0, 0.9f, 0});
  body.SetHeight(1.6f);
  GameObject& head = world.Create("Head", &actor.transform());
  head.SetLayer(Enemy);
  head.transform().SetLocalPosition({0, 1.8f, 0});
  head.AddComponent<SphereCollider>().SetRadius(0.25f);
  GameObject& weapon = world.Create("Weapon", &actor.transform());
  weapon.SetLayer(Enemy);
  weapon.transform().SetLocalPosition({0.5f, 1, 0.3f});
  weapon.AddComponent<BoxCollider>().SetSize({0.1f, 0.1f, 0.6f});
  actor.AddComponent<Rigidbody>().SetIsKinematic(true);
  // Made last but placed first along every axis, so neither position nor tree order gives the answer.
  Box("Crate", {-1, 0, -1}, {0.5f, 0.5f, 0.5f}, Enemy);
  Box("Barrel", {-2, 0, 0}, {0.5f, 0.5f, 0.5f}, Enemy);
  world.Step();

  std::vector<Collider*> found;
  for (int repeat = 0; repeat < 2; ++repeat) {
    ASSERT_EQ(physics.OverlapSphere({0, 1, 0}, 3.0f, found, physics.Layers().GetMask({"Enemy"})), 5);
    EXPECT_EQ(found[0], &body);
    EXPECT_EQ(found[1]->gameObject().Name(), "Head");
    EXPECT_EQ(found[2]->gameObject().Name(), "Weapon");
    EXPECT_EQ(found[3]->gameObject().Name(), "Crate");
    EXPECT_EQ(found[4]->gameObject().Name(), "Barrel");
  }
  EXPECT_TRUE(physics.CheckSphere({0, 1.8f, 0}, 0.1f));
  EXPECT_FALSE(physics.CheckSphere({5, 1, 5}, 1.0f));

  // A hit on a part of a body names the part and the body's transform.
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 1.9f, -5}, Vectors::Forward, hit));  // above the body, through the head
  EXPECT_EQ(hit.collider->gameObject().Name(), "Head");
  EXPECT_EQ(hit.transform, &actor.transform());
  EXPECT_EQ(hit.rigidbody, actor.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.25f * 0.25f - 0.1f * 0.1f), 1e-3f);
}

TEST_F(QueryTest, ASwitchedOffColliderIsInvisible) {
  BoxCollider& wall = Box("Wall", {0, 0, 3}, {4, 4, 0.2f});
  RaycastHit hit;
  std::vector<Collider*> overlaps;
  auto seen = [&] {
    const bool ray = physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 10.0f);
    const bool overlap = physics.OverlapSphere({0, 0, 3}, 1.0f, overlaps) == 1;
    EXPECT_EQ(ray, overlap);
    EXPECT_EQ(ray, physics.CheckSphere({0, 0, 3}, 1.0f));
    return ray;
  };
  EXPECT_TRUE(seen());
  wall.SetEnabled(false);
  EXPECT_FALSE(seen());
  wall.SetEnabled(true);
  EXPECT_TRUE(seen());
  wall.gameObject().SetActive(false);
  EXPECT_FALSE(seen());
  wall.gameObject().SetActive(true);
  EXPECT_TRUE(seen());
}

TEST_F(QueryTest, RaysStopAtTheFirstWallAndListAllHitsNearestFirst) {
  Box("Far", {0, 0, 10}, {4, 4, 0.2f});
  Box("Near", {0, 0, 5}, {4, 4, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, hit, 20.0f));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Near");
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.transform, &hit.collider->transform());

  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 4.8f));

  std::vector<RaycastHit> hits;
  ASSERT_EQ(physics.RaycastAll({0, 0, 0}, Vectors::Forward, hits, 20.0f), 2);
  EXPECT_EQ(hits[0].collider->gameObject().Name(), "Near");
  EXPECT_EQ(hits[1].collider->gameObject().Name(), "Far");
  EXPECT_NEAR(hits[1].distance, 9.9f, 1e-3f);
}

TEST_F(QueryTest, SphereCastsCatchAWallBesideThePath) {
  // The wall's near face is 0.3 m to the side of the line the sphere's centre travels.
  Box("SideWall", {0.8f, 0, 5}, {1, 4, 4});
  struct Case {
    float radius;
    bool hits;
  };
  for (const Case c : {Case{0.5f, true}, Case{0.2f, false}}) {
    SCOPED_TRACE(c.radius);
    RaycastHit hit;
    ASSERT_EQ(physics.SphereCast({0, 0, 0}, c.radius, Vectors::Forward, hit, 20.0f), c.hits);
    if (!c.hits) continue;
    EXPECT_EQ(hit.collider->gameObject().Name(), "SideWall");
    // It first touches the wall's front edge, 3 m ahead, a little before reaching it.
    EXPECT_NEAR(hit.point.x, 0.3f, 0.02f);
    EXPECT_NEAR(hit.point.z, 3.0f, 0.02f);
    // Bullet rounds box edges by its collision margin, so the sweep touches a little later.
    EXPECT_NEAR(hit.distance, 3.0f - std::sqrt(0.5f * 0.5f - 0.3f * 0.3f), 0.03f);
  }
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 20.0f));
}

TEST_F(QueryTest, SphereCastsReportOnlyWhatTheyEnterNotWhatTheyStartIn) {
  Floor();
  Box("Crate", {0, 1, 0}, {2, 2, 2});    // x and z from -1 to 1, standing on the floor
  Box("Wall", {0, 1, 6}, {4, 4, 0.2f});  // its near face at z = 5.9
  struct Case {
    const char* start;
    Vector3 origin;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"inside the crate", {0, 1, 0}, "Wall", 5.4f},
      {"across the crate's face", {0, 1, -1.2f}, "Wall", 6.6f},
      {"in the floor, the crate ahead", {0, 0, -3}, "Crate", 1.5f},
      {"in the floor, nothing ahead", {3, 0, 0}, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // Several reaches, since whether Bullet reports a shape it starts in varies with the sweep.
    for (const float reach : {1.0f, 2.5f, 7.0f, 10.0f}) {
      SCOPED_TRACE(reach);
      RaycastHit hit;
      const bool expected = c.expected != nullptr && c.distance <= reach;
      ASSERT_EQ(physics.SphereCast(c.origin, 0.5f, Vectors::Forward, hit, reach), expected);
      if (!expected) continue;
      EXPECT_EQ(hit.collider->gameObject().Name(), c.expected);
      // Bullet rounds box edges by its collision margin, so a sweep meeting an edge touches a little later.
      EXPECT_NEAR(hit.distance, c.distance, 0.03f);
    }
  }
}

TEST(QueryTriggers, TheProjectSettingDecidesUnlessTheQuerySays) {
  struct Case {
    bool settingHitsTriggers;
    QueryTriggerInteraction query;
    bool hits;
  };
  const Case cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, true},  {true, QueryTriggerInteraction::Ignore, false},
      {false, QueryTriggerInteraction::UseGlobal, false}, {false, QueryTriggerInteraction::Collide, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.query) + 10 * c.settingHitsTriggers);
    TestWorld world;
    PhysicsSettings settings;
    settings.queriesHitTriggers = c.settingHitsTriggers;
    auto& physics = world->AddSystem<PhysicsWorld>(LayerSettings{}, settings);
    GameObject& zone = world.Create("Zone");
    zone.transform().SetPosition({0, 0, 3});
    zone.AddComponent<BoxCollider>().SetIsTrigger(true);
    RaycastHit hit;
    std::vector<Collider*> overlaps;
    EXPECT_EQ(physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 10.0f, PhysicsWorld::AllLayers, c.query), c.hits);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 3}, 1.0f, overlaps, PhysicsWorld::AllLayers, c.query), c.hits ? 1 : 0);
  }
}

TEST_F(QueryTest, BadInputIsRefusedWithALogLine) {
  LogCapture log;
  BoxCollider& flat = Box("FlatBox", {0, 0, 3}, {1, 0, 1});
  EXPECT_TRUE(log.Contains("BoxCollider on 'FlatBox'"));
  EXPECT_FALSE(flat.IsInPhysics());
  Box("NegativeBox", {0, 0, 4}, {1, -1, 1});
  EXPECT_TRUE(log.Contains("BoxCollider on 'NegativeBox'"));
  GameObject& ball = world.Create("NoBall");
  ball.AddComponent<SphereCollider>().SetRadius(0.0f);
  EXPECT_TRUE(log.Contains("SphereCollider on 'NoBall'"));

  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 10.0f));  // nothing valid was made

  log.Clear();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, Vectors::Zero, hit));
  EXPECT_FALSE(physics.SphereCast({0, 0, 0}, 0.5f, Vectors::Zero, hit));
  EXPECT_FALSE(physics.Raycast({0, NAN, 0}, Vectors::Forward, hit));
  std::vector<Collider*> overlaps;
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, -1.0f, overlaps), 0);
  EXPECT_EQ(log.Count("refused"), 4);

  // Fixing the size brings the collider in.
  flat.SetSize({1, 1, 1});
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, Vectors::Forward, hit, 10.0f));
  EXPECT_EQ(hit.collider, &flat);
}

}  // namespace
}  // namespace engine::testing
