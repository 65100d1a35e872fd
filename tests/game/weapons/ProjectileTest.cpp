// Projectiles showing shots: the approach, the arrival, arrows that stick and bleed again, the
// lightning bolt's hops, and the generator that launches them from the pools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/IPooledObject.h"
#include "game/core/ObjectPooler.h"
#include "game/weapons/ArrowProjectile.h"
#include "game/weapons/ProjectileBehaviour.h"
#include "game/weapons/TeslaProjectile.h"
#include "game/weapons/TeslaWeaponObject.h"
#include "tests/game/weapons/WeaponTestRig.h"

using engine::Vector3;

namespace {

// Counts the times a pool has handed its object out.
class SpawnCounter : public engine::Behaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<SpawnCounter>&) {}
  void OnObjectSpawn() override { ++Spawns; }
  int Spawns = 0;
};

class ProjectileTest : public WeaponTestRig {
 protected:
  // The effect and projectile templates are written before the pooler is spawned, because its
  // pools name them. Shock, Start and End are not among those pools, so looking them up may give
  // no list at all, which Spawned counts as zero. The pool sizes matter to the tests: two bolts
  // let a third launch reuse a copy that is still flying.
  ProjectileTest() {
    content.registry.Add<SpawnCounter>("SpawnCounter");
    for (const char* effect : {"BloodFX", "Shock", "Start", "End"}) {
      content.Write(std::string("templates/") + effect + ".json",
                    std::string(R"({"name": ")") + effect + R"(", "components": [{"type": "SpawnCounter"}]})");
    }
    content.Write("templates/bolt.json", R"({"name": "Bolt", "components": [{"type": "ProjectileBehaviour"}]})");
    content.Write("templates/arrow.json",
                  R"({"name": "Arrow", "components": [{"type": "ArrowProjectile", "DisableOnEnd": false}]})");
    content.Write("templates/lightning.json",
                  R"({"name": "Lightning", "components": [{"type": "TeslaProjectile", "_shockFX": "templates/Shock.json"}]})");
    Spawn("templates/pooler.json", R"({"name": "Pooler", "components": [{"type": "ObjectPooler", "Pools": [
      {"Tag": "BloodFX", "Template": "templates/BloodFX.json", "Size": 4},
      {"Tag": "Bolt", "Template": "templates/bolt.json", "Size": 2},
      {"Tag": "Arrow", "Template": "templates/arrow.json", "Size": 2},
      {"Tag": "Lightning", "Template": "templates/lightning.json", "Size": 1}]}]})");
    Step();
  }

  // Hands out a copy at the origin, unrotated. The template under the tag must carry the requested
  // component, since the pointer is dereferenced unchecked. The flight itself begins with
  // Initialize.
  template <class Projectile = ProjectileBehaviour>
  Projectile& Take(const char* tag) {
    engine::GameObject* object = ObjectPooler::Instance()->SpawnObjectFromPool(tag, {}, engine::QuaternionIdentity);
    return *object->GetComponent<Projectile>();
  }

  // How often the pool under `tag` has handed out its copies.
  static int Spawned(const char* tag) {
    int spawns = 0;
    // Adds up hand-outs, not copies, so a copy used twice counts twice. The total keeps growing,
    // so tests that fire repeatedly compare it with an earlier reading.
    for (engine::GameObject* copy : ObjectPooler::Instance()->GetPooledObjects(tag).value_or(std::vector<engine::GameObject*>{})) {
      spawns += copy->GetComponent<SpawnCounter>()->Spawns;
    }
    return spawns;
  }

  // Frames of 1/60 s until the projectile arrives, at most `limit`.
  int FramesToArrive(const ProjectileBehaviour& projectile, int limit = 600) {
    // A projectile that has already finished returns 0 without stepping the world. Reaching the
    // limit returns the limit, so the caller cannot tell that alone from an arrival on the last
    // frame.
    int frames = 0;
    while (!projectile.Finished() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
};

// With interpolation the step is rate times frame time as a share of what is left: 10 / 30 of 6 m
// is 2 m. Without it the step is a length: 10 / 60, about 0.17 m, whatever the distance left.
TEST_F(ProjectileTest, AProjectileCoversAShareOfTheRemainingWayEachFrameAndStopsWithinAQuarterMetre) {
  struct Case {
    bool interpolated;
    float frameSeconds;
    float covered;  // of a 6 m flight after one frame
  };
  // The default rate 10: at 30 frames a second a third of the way; at constant speed 10 m/s.
  const Case cases[] = {{true, 1.0f / 30, 2.0f}, {false, 1.0f / 60, 10.0f / 60}};
  for (const Case& c : cases) {
    auto& bolt = Take("Bolt");
    bolt.InterpolatedMovement = c.interpolated;
    bolt.Initialize(::ShootResult({0, 1, 0}, {0, 0, 6}, {0, 1, 6}, nullptr));
    // One frame of the case's own length. The frames after it, run by FramesToArrive, use the
    // fixture's normal step.
    content.world.Step(1, c.frameSeconds);
    EXPECT_NEAR(bolt.transform().Position().z, c.covered, 1e-3f) << (c.interpolated ? "interpolated" : "constant");
    EXPECT_TRUE(engine::Approximately(bolt.transform().Forward(), {0, 0, 1})) << "it faces the shot";
    FramesToArrive(bolt);
    // Interpolation covers a share of the rest and so would never quite reach the end. Arrival is
    // therefore judged by distance, and the bolt may stop a little short of 6 m.
    EXPECT_GT(bolt.transform().Position().z, 6 - ProjectileBehaviour::ArrivalDistance);
    EXPECT_FALSE(bolt.gameObject().ActiveSelf()) << "switched off on arrival";
  }

  auto& still = Take("Bolt");
  int ends = 0;
  still.OnEnd.Add([&](ProjectileBehaviour&) { ++ends; });
  // Start and end are the same point, so there is no way to cover. The flight must still end, and
  // report it once.
  still.Initialize(::ShootResult({2, 1, 2}, {0, 0, 1}, {2, 1, 2}, nullptr));
  EXPECT_EQ(FramesToArrive(still), 1) << "an end point at the start finishes in the first frame";
  EXPECT_EQ(ends, 1);
}

// The arrow template sets DisableOnEnd to false, so the arrow stays active after arriving and can
// cause the delayed bleed. The counts are one on arrival plus one later for the enemy, and none
// plus one for the destroyable object.
TEST_F(ProjectileTest, AnArrowSticksIntoWhatItHitAndAnEnemyBleedsOnArrivalAndAgainHalfASecondLater) {
  struct Case {
    EntityType side;
    int bleeds;  // blood effects on arrival and after the delay
  };
  // A destroyable object shows no blood where the arrow strikes; the later bleed is the arrow's own.
  for (const Case c : {Case{EntityType::Enemy, 2}, Case{EntityType::Destroyable, 1}}) {
    EntityBehaviour& target = MakeActor("target", {0, 0, 5}, 100, GameConstants::EnemyLayerIndex, c.side);
    // The pool's count carries over from the first case to the second, so the difference is what
    // gets checked.
    const int bloodBefore = Spawned("BloodFX");
    auto& arrow = Take<ArrowProjectile>("Arrow");
    int stuck = 0;
    arrow.OnHitEntity.Add([&] { ++stuck; });
    arrow.Initialize(::ShootResult({0, 1, 0}, {0, 0, 4.6f}, {0, 1, 4.6f}, &target));
    FramesToArrive(arrow);
    EXPECT_EQ(stuck, 1);
    EXPECT_EQ(arrow.transform().Parent(), &target.transform()) << "it stays on the actor";
    // Longer than the half second of the delay, so the second bleed is included.
    StepSeconds(0.6f);
    EXPECT_EQ(Spawned("BloodFX") - bloodBefore, c.bleeds);
    // The handler refers to this round's stuck, which is about to go out of scope, while the
    // pooled arrow lives on and may be handed out again.
    arrow.OnHitEntity.Clear();
    // The next target is placed on the same spot, so this one is taken out of the way.
    target.gameObject().SetActive(false);
  }
}

TEST_F(ProjectileTest, AnArrowTellsWhenTheActorItFliesAtDies) {
  EntityBehaviour& target = MakeActor("target", {0, 0, 5});
  auto& arrow = Take<ArrowProjectile>("Arrow");
  int deaths = 0;
  arrow.OnEnemyDead.Add([&] { ++deaths; });
  arrow.Initialize(::ShootResult({0, 1, 0}, {0, 0, 4.6f}, {0, 1, 4.6f}, &target));
  // The actor dies while the arrow is still in flight, as no frame has run since Initialize.
  target.TakeDamage(AttackInfo(200, nullptr, false));
  EXPECT_EQ(deaths, 1);
  // The same arrow starts again with no actor hit, which must drop its subscription to the
  // previous one.
  arrow.Initialize(::ShootResult({0, 1, 0}, {0, 0, 4.6f}, {0, 1, 4.6f}, nullptr));
  // The actor is already dead, so its event is raised by hand. A subscription left over from the
  // first flight would make the count 2.
  target.Stats()->OnDied.Invoke();
  EXPECT_EQ(deaths, 1) << "it follows only the actor of its current flight";
}

TEST_F(ProjectileTest, TheLightningBoltHopsAlongTheChainWithAShockAtEachLinkAndTheLastAtTheEnd) {
  auto& tesla = Get<TeslaWeaponObject>("Tesla");
  // Three hops after the first link; the last link is where the bolt ends.
  std::vector<EntityBehaviour*> links{&MakeActor("a", {0, 0, 4}), &MakeActor("b", {3, 0, 7}),
                                      &MakeActor("c", {-2, 0, 9}), &MakeActor("d", {1, 0, 12})};
  // The chain is filled in directly instead of by firing the weapon, so the order and places of
  // the links are known.
  tesla.ChainTargets.assign(links.begin(), links.end());
  auto& bolt = Take<TeslaProjectile>("Lightning");
  bolt.Initialize(::ShootResult({0, 1, 0}, {0, 0, 4}, {0, 1, 4}, links[0]));
  // The shot ended at the first link, (0, 1, 4), but Initialize moves the end of the flight to the
  // last link of the chain.
  EXPECT_TRUE(engine::Approximately(bolt.Result.EndPoint, links.back()->transform().Position()));
  std::vector<Vector3> visited;  // where the bolt was at each shock
  FramesToArrive(bolt, 1);
  while (!bolt.Finished() && visited.size() < 10) {
    const int before = Spawned("Shock");
    Step();
    // Adds the bolt's position once for each shock that appeared in this frame. A frame without a
    // shock adds nothing, and two shocks in one frame would add the same position twice.
    visited.insert(visited.end(), static_cast<std::size_t>(Spawned("Shock") - before), bolt.transform().Position());
  }
  ASSERT_EQ(visited.size(), 4u) << "a shock at each link, the last one on arrival";
  for (std::size_t i = 0; i < links.size(); ++i) {
    const Vector3 at = links[i]->transform().Position();
    // Height is dropped because the links' positions are on the floor. The half metre allows for
    // the bolt turning to the next link before it stands exactly on this one.
    EXPECT_LT(engine::Distance(Vector3{visited[i].x, 0, visited[i].z}, at), 0.5f) << "link " << i;
  }
}

TEST_F(ProjectileTest, TheGeneratorLaunchesFromTheMuzzleWithOneStartEffectPerLaunchAndLetsGoOnArrival) {
  engine::GameObject& launcher = Spawn("templates/launcher.json", R"({
    "id": "launcher", "name": "Launcher", "components": [
      {"type": "WeaponObject", "_data": "assets/weapons/Railgun.json"},
      {"type": "ProjectileGenerator", "_weapon": "launcher", "_projectile": "templates/bolt.json",
       "_startFX": "templates/Start.json"}]})", {0, 1.4f, 0});
  Step();
  auto& weapon = *launcher.GetComponent<WeaponObject>();
  // The start point is put far from the launcher on purpose, so that a bolt starting at the muzzle
  // can be told from one starting where the shot says.
  weapon.ShootResult = ::ShootResult({9, 9, 9}, {0, 0, 6}, {0, 1.4f, 6}, nullptr);
  // Three shots in a row from a pool of two: the third takes the first copy in mid-flight.
  for (int shot = 0; shot < 3; ++shot) weapon.Shoot();
  EXPECT_EQ(Spawned("Start"), 3) << "one start effect per launch, also for a copy handed out again";
  std::vector<engine::GameObject*> bolts = *ObjectPooler::Instance()->GetPooledObjects("Bolt");
  // Both copies are in flight, including the one that was launched twice.
  for (engine::GameObject* copy : bolts) EXPECT_FALSE(copy->GetComponent<ProjectileBehaviour>()->Finished());
  auto& bolt = *bolts.front()->GetComponent<ProjectileBehaviour>();
  EXPECT_TRUE(engine::Approximately(bolt.Result.StartPoint, {0, 1.4f, 0})) << "from the muzzle, not the shot's start";
  FramesToArrive(bolt);
  // The first copy has already arrived and costs no frames here. The other one is flown to its end
  // so that both are finished.
  for (engine::GameObject* copy : bolts) FramesToArrive(*copy->GetComponent<ProjectileBehaviour>());

  // Arrival switched the bolt off, so it is switched on before being started by hand. If the
  // generator still listened to it, this start would bring a fourth start effect.
  bolt.gameObject().SetActive(true);
  bolt.Initialize(::ShootResult({0, 1, 0}, {0, 0, 1}, {0, 1, 1}, nullptr));
  EXPECT_EQ(Spawned("Start"), 3) << "the generator stopped listening when the projectile ended";
}

}  // namespace
