/*
 * Checks that ObjectPooler reuses a fixed ring of copies, grows a pool on demand and turns down
 * unusable requests. The constructor builds a scene whose pooler has one pool of three copies and
 * one of none, and steps a frame so that those pools exist. PooledProbe sits on each copy and
 * counts its callbacks, which shows whether a spawn woke a copy, merely switched it on again or
 * took it back from use. Tests that expect a refusal open a LogCapture first and look for the
 * message.
 */
#include <gtest/gtest.h>

#include "engine/content/ObjectTree.h"
#include "engine/core/Log.h"
#include "game/core/CoreTypes.h"
#include "game/core/IPooledObject.h"
#include "game/core/ObjectPooler.h"
#include "tests/support/GameContentFixture.h"

using namespace engine;

namespace {

// Counts what a pooled object goes through.
class PooledProbe : public Behaviour, public IPooledObject {
 public:
  // The counters begin at 0 on each copy, so they cover its whole life, including the time before
  // it is first spawned.
  int awakes = 0, enables = 0, disables = 0, spawns = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  void OnObjectSpawn() override { ++spawns; }
};

void RegisterProbe(TypeRegistry& registry) { registry.Add<PooledProbe>("PooledProbe"); }

class ObjectPoolerTest : public ::testing::Test {
 protected:
  ObjectPoolerTest() {
    content.Write("templates/probe.json", R"({ "name": "Probe", "components": [ { "type": "PooledProbe" } ] })");
    content.Write("templates/other.json", R"({ "name": "Other", "components": [ { "type": "PooledProbe" } ] })");
    content.Write("scenes/level.json", R"({ "objects": [ { "name": "Pooler", "components": [
      { "type": "ObjectPooler", "Pools": [ { "Tag": "Probe", "Template": "templates/probe.json", "Size": 3 },
                                          { "Tag": "Empty", "Template": "templates/probe.json", "Size": 0 } ] } ] } ] })");
    // The tests hand these templates to AddPool and AddPoolForced themselves. Their differing
    // names, Probe and Other, show which template a copy was made from.
    probe = content.assets->LoadTemplate("templates/probe.json");
    other = content.assets->LoadTemplate("templates/other.json");
    ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/level.json", errors);
    EXPECT_TRUE(errors.Empty());
    std::vector<GameObject*> created;
    scene->Build(content.world.world(), nullptr, std::nullopt, created);
    // The scene has a single object at its root, so the first one created is the pooler.
    pooler = created.front()->GetComponent<ObjectPooler>();
    content.world.Step();  // Start makes the authored pools
  }

  engine::testing::GameContentFixture content{RegisterCoreTypes, RegisterProbe};
  TemplateRef probe;
  TemplateRef other;
  ObjectPooler* pooler = nullptr;
};

TEST_F(ObjectPoolerTest, TheRingHandsOutTheOldestCopyAgain) {
  ASSERT_EQ(ObjectPooler::Instance(), pooler);
  // Taken as a copy, because each spawn below changes the order of the pool's own list.
  const std::vector<GameObject*> copies = *pooler->GetPooledObjects("Probe");
  ASSERT_EQ(copies.size(), 3u);
  for (GameObject* copy : copies) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->transform().Parent(), &pooler->transform());
    EXPECT_EQ(copy->GetComponent<PooledProbe>()->awakes, 0) << "a copy wakes at its first spawn";
  }

  // Three copies serve four spawns: the first three take each copy once, and the fourth comes
  // round to the copy from the first, although it is still in use.
  GameObject* first = pooler->SpawnObjectFromPool("Probe", {1, 0, 0}, QuaternionIdentity);
  pooler->SpawnObjectFromPool("Probe", {2, 0, 0}, QuaternionIdentity);
  pooler->SpawnObjectFromPool("Probe", {3, 0, 0}, QuaternionIdentity);
  GameObject* fourth = pooler->SpawnObjectFromPool("Probe", {4, 0, 0}, Euler(0, 90, 0));
  EXPECT_EQ(fourth, first);
  EXPECT_EQ(first->transform().Position(), (Vector3{4, 0, 0}));
  const PooledProbe& probeState = *first->GetComponent<PooledProbe>();
  EXPECT_EQ(probeState.awakes, 1);
  EXPECT_EQ(probeState.spawns, 2);
  // The first spawn enables the copy once. The fourth disables it and enables it again, which
  // makes two enables and one disable, while Awake has run only once.
  EXPECT_EQ(probeState.enables, 2);
  EXPECT_EQ(probeState.disables, 1) << "taken back while in use: switched off and on";
  // A copy that has just been handed out goes to the back of the ring, which makes it the last to
  // be reused.
  EXPECT_EQ(pooler->GetPooledObjects("Probe")->back(), first);
}

TEST_F(ObjectPoolerTest, ForcedPoolsGrowBehindTheOldCopiesAndDuplicatesAreRefused) {
  LogCapture log;
  pooler->AddPoolForced("Grown", probe, 3);
  pooler->AddPoolForced("Grown", other, 3);
  EXPECT_EQ(pooler->GetPooledObjectsCount("Grown"), 6);
  const std::vector<GameObject*> grown = *pooler->GetPooledObjects("Grown");
  // Indexes 2 and 3 lie on either side of the join: the three older copies keep places 0 to 2, and
  // the new ones follow.
  EXPECT_EQ(grown[2]->Name(), "Probe");
  EXPECT_EQ(grown[3]->Name(), "Other");

  // Unlike the forced call, AddPool refuses a tag that is taken: the count stays 3 and doesn't
  // become 13.
  pooler->AddPool("Probe", other, 10);
  EXPECT_TRUE(log.Contains("Object has already exist!"));
  EXPECT_EQ(pooler->GetPooledObjectsCount("Probe"), 3);
}

TEST_F(ObjectPoolerTest, UnknownTagsAndEmptyPoolsGiveNothing) {
  LogCapture log;
  EXPECT_EQ(pooler->SpawnObjectFromPool("Missing", {}, QuaternionIdentity), nullptr);
  EXPECT_TRUE(log.Contains("Pool object is null!"));
  EXPECT_EQ(pooler->GetPooledObjectsCount("Missing"), 0);
  EXPECT_FALSE(pooler->GetPooledObjects("Missing").has_value());
  EXPECT_FALSE(pooler->ContainsTag("probe")) << "tags are case-sensitive";

  // Both failures return null, but an empty pool is still a known tag and logs its own message, so
  // the two can be told apart.
  EXPECT_TRUE(pooler->ContainsTag("Empty"));
  EXPECT_EQ(pooler->SpawnObjectFromPool("Empty", {}, QuaternionIdentity), nullptr);
  EXPECT_TRUE(log.Contains("Pool 'Empty' has no copies"));
}

}  // namespace
