/*
 * Content files written as JSON text are loaded, built into a test world and compared with what
 * the text says. A ContentFixture supplies the files, the type registry, the asset store and the
 * world. The usual path is write files, prepare the scene, build it, then index the returned
 * objects by their position in the file. Templates and assets are also loaded directly, and
 * records are written back to JSON. Recorder and Health components log to the shared Calls() list,
 * so tests that compare the log clear it just before the part they measure.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/content/ObjectTree.h"
#include "engine/content/RecordJson.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

// Builds a prepared scene into the fixture's world and returns its objects in file order.
std::vector<GameObject*> BuildScene(ContentFixture& content, const std::string& path) {
  // Errors are reported with EXPECT because a function that returns a value can't use ASSERT. A
  // null scene therefore gives an empty vector, and callers assert the size before they index into
  // it.
  ContentErrors errors;
  std::unique_ptr<ObjectTree> scene = content.assets->PrepareScene(path, errors);
  EXPECT_TRUE(errors.Empty()) << errors.ToString();
  std::vector<GameObject*> created;
  if (scene) scene->Build(content.world.world(), nullptr, std::nullopt, created);
  return created;
}

// References are written as plain strings, and the type of the receiving field decides what they
// become. The turret names "target", which appears later in the file, and also names itself, so an
// id must resolve wherever its object stands.
TEST(SceneLoading, CrossReferencesResolveToTransformsComponentsAssetsAndTemplates) {
  ContentFixture content;
  content.Write("assets/rifle.json", R"({"type": "RailgunData", "_damage": 12.5, "_displayName": "Rail",
                                         "_charges": 3, "_projectile": "templates/bolt.json"})");
  content.Write("templates/bolt.json", R"({"name": "Bolt"})");
  // Layers are given once by name and once by number, and the burst and stats are nested records.
  // The stats set only `_armour`, which leaves `_speed` to its default.
  content.Write("scenes/arena.json", R"({"objects": [
    {"id": "turret", "name": "Turret", "layer": "Enemy", "tag": "Respawn", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "Turret", "_aim": "target", "_barrel": "barrel", "_owner": "turret",
                     "_targets": ["target", "barrel"], "_weapon": "assets/rifle.json", "_spawn": "templates/bolt.json",
                     "_team": "Ally", "_burst": {"min": 2, "max": 4}, "_stats": {"_armour": 3}}],
     "children": [{"id": "barrel", "name": "Barrel", "layer": 3, "components": [{"type": "Health", "_maxHealth": 5}]}]},
    {"id": "target", "name": "Target", "active": false, "scale": [2, 2, 2]}
  ]})");

  const std::vector<GameObject*> objects = BuildScene(content, "scenes/arena.json");
  // Children follow their parent directly, so the order is turret 0, barrel 1, target 2, although
  // the barrel is nested and the target is at the top level.
  ASSERT_EQ(objects.size(), 3u);
  GameObject& turretObject = *objects[0];
  GameObject& barrel = *objects[1];
  GameObject& target = *objects[2];
  auto* turret = turretObject.GetComponent<Turret>();
  ASSERT_NE(turret, nullptr);

  // One kind of id gives three kinds of result here: a Transform, the Health component on the
  // named object, and the object itself.
  EXPECT_EQ(turret->_aim, &target.transform());
  EXPECT_EQ(turret->_barrel.Get(), barrel.GetComponent<Health>());
  EXPECT_EQ(turret->_owner.Get(), &turretObject);
  ASSERT_EQ(turret->_targets.size(), 2u);
  EXPECT_EQ(turret->_targets[1].Get(), &barrel);
  ASSERT_NE(turret->_weapon, nullptr);
  EXPECT_FLOAT_EQ(turret->_weapon->_damage, 12.5f);
  // The field is declared with the base weapon type, so the cast shows that "type" in the asset
  // file chose the concrete RailgunData.
  EXPECT_EQ(dynamic_cast<const RailgunData*>(turret->_weapon.get())->_charges, 3);
  EXPECT_EQ(turret->_weapon->_projectile.Path(), "templates/bolt.json");
  EXPECT_EQ(turret->_spawn.Path(), "templates/bolt.json");
  EXPECT_EQ(turret->_team, Team::Ally);
  EXPECT_EQ(turret->_burst, (MinMax<int>{2, 4}));
  EXPECT_EQ(turret->_stats._armour, 3);
  EXPECT_FLOAT_EQ(turret->_stats._speed, 1.0f);  // unauthored fields keep their defaults

  // The layer name "Enemy" maps to number 9, while the barrel's 3 is taken as it stands.
  EXPECT_EQ(turretObject.Layer(), 9);
  EXPECT_EQ(turretObject.Tag(), "Respawn");
  EXPECT_EQ(barrel.Layer(), 3);
  EXPECT_EQ(barrel.transform().Parent(), &turretObject.transform());
  EXPECT_TRUE(Approximately(turretObject.transform().Position(), Vector3(1, 2, 3)));
  // A rotation of [0, 90, 0] must leave the object facing +X, which pins down both the unit,
  // degrees, and the direction of the turn.
  EXPECT_TRUE(Approximately(turretObject.transform().Forward(), Vector3(1, 0, 0)));
  // An inactive object is still created, listed and available as a reference target.
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_TRUE(Approximately(target.transform().LocalScale(), Vector3(2, 2, 2)));

  // The asset is shared: a second load hands out the same object.
  EXPECT_EQ(content.assets->Load<WeaponData>("assets/rifle.json"), turret->_weapon);
  // A template field holds no object of its own. The bolt appears in the world only here, at the
  // position passed in.
  GameObject* bolt = turret->_spawn.Instantiate(content.world.world(), Vector3(0, 5, 0), QuaternionIdentity);
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->Name(), "Bolt");
  EXPECT_TRUE(Approximately(bolt->transform().Position(), Vector3(0, 5, 0)));
}

// Every reference in this template names an id within it, including its own root, so a correct
// copy never points at another copy.
constexpr const char* RoachTemplate = R"({
  "id": "root", "name": "Roach",
  "components": [{"type": "Turret", "_barrel": "head", "_owner": "root", "_aim": "head"}],
  "children": [{"id": "head", "name": "Head", "components": [{"type": "Health", "_maxHealth": 10}]}]
})";

// Two copies of one template are checked in the same way, then one is destroyed to show that the
// other doesn't depend on it.
TEST(SceneLoading, TemplateCopiesAreIndependentAndPointInsideThemselves) {
  ContentFixture content;
  content.Write("templates/roach.json", RoachTemplate);
  const TemplateRef roach = content.assets->LoadTemplate("templates/roach.json");
  ASSERT_TRUE(roach);

  GameObject* first = roach.Instantiate(content.world.world());
  GameObject* second = roach.Instantiate(content.world.world());
  ASSERT_TRUE(first && second);
  ASSERT_NE(first, second);
  for (GameObject* copy : {first, second}) {
    auto* turret = copy->GetComponent<Turret>();
    // Find goes by the object's name, "Head", while the references in the file use its id, "head".
    Transform* head = copy->transform().Find("Head");
    ASSERT_TRUE(turret && head);
    EXPECT_EQ(turret->_barrel.Get(), head->gameObject().GetComponent<Health>());
    EXPECT_EQ(turret->_owner.Get(), copy);
    EXPECT_EQ(turret->_aim, head);
  }
  // Destruction is completed by the Step. Had the second copy's `_barrel` pointed at the first
  // copy's head, it would be null afterwards.
  content.world->Destroy(*first);
  content.world.Step();
  EXPECT_NE(second->GetComponent<Turret>()->_barrel.Get(), nullptr);
}

TEST(SceneLoading, ARefreshReadsTheFilesAgainAndKeepsEarlierHandlesWorking) {
  ContentFixture content;
  content.Write("templates/crate.json", R"({"id": "crate", "name": "Old"})");
  const TemplateRef before = content.assets->LoadTemplate("templates/crate.json");
  ASSERT_TRUE(before);
  // A missing template gives an empty handle, yet its path still counts as requested, as the list
  // below shows.
  EXPECT_EQ(content.assets->LoadTemplate("templates/missing.json"), TemplateRef());
  std::vector<std::string> requested = content.assets->RequestedPaths();
  // Sorting keeps the comparison independent of the order in which the paths are returned.
  std::sort(requested.begin(), requested.end());
  EXPECT_EQ(requested, (std::vector<std::string>{"templates/crate.json", "templates/missing.json"}));

  content.Write("templates/crate.json", R"({"id": "crate", "name": "New"})");
  // Rewriting the file changes nothing by itself: until Refresh is called, a load returns what was
  // read before.
  EXPECT_EQ(content.assets->LoadTemplate("templates/crate.json").Name(), "Old");
  content.assets->Refresh();
  // Refresh forgets the requested paths as well as the loaded templates, so the list starts again
  // from empty.
  EXPECT_TRUE(content.assets->RequestedPaths().empty());
  EXPECT_EQ(content.assets->LoadTemplate("templates/crate.json").Name(), "New");
  // Objects already built from the old file, and handles to it, live on.
  GameObject* copy = before.Instantiate(content.world.world());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Old");
}

TEST(SceneLoading, InstancesInASceneTakeOverridesAndCanBeReferencedInside) {
  ContentFixture content;
  content.Write("templates/roach.json", RoachTemplate);
  // An override key reads as object path, slash, component type, dot, field.
  // "head/Health._maxHealth" reaches the child, while "Turret._owner" has no path and means the
  // root of the instance. References from outside use the instance id as a prefix, as in
  // "r2/head".
  content.Write("scenes/nest.json", R"({"objects": [
    {"id": "r1", "template": "templates/roach.json", "name": "Roach 1", "position": [5, 0, 0],
     "overrides": {"head/Health._maxHealth": 7, "Turret._owner": "r2"}},
    {"id": "r2", "template": "templates/roach.json"},
    {"name": "Watcher", "components": [{"type": "Turret", "_barrel": "r2/head", "_targets": ["r1", "r2/head"]}]}
  ]})");

  const std::vector<GameObject*> objects = BuildScene(content, "scenes/nest.json");
  // Each instance contributes its root and its head, so r1 takes 0 and 1, r2 takes 2 and 3, and
  // the watcher is 4.
  ASSERT_EQ(objects.size(), 5u);
  GameObject& r1 = *objects[0];
  GameObject& r2 = *objects[2];
  EXPECT_EQ(r1.Name(), "Roach 1");
  // r2 sets no name and keeps the template's, so the name given to r1 changed that instance alone.
  EXPECT_EQ(r2.Name(), "Roach");
  EXPECT_TRUE(Approximately(r1.transform().Position(), Vector3(5, 0, 0)));
  // The override of 7 applies to r1's head only; r2's head still has the template's 10.
  EXPECT_FLOAT_EQ(objects[1]->GetComponent<Health>()->MaxHealth(), 7.0f);
  EXPECT_FLOAT_EQ(objects[3]->GetComponent<Health>()->MaxHealth(), 10.0f);
  // The override names an object of the scene; the untouched references stay inside the copy.
  EXPECT_EQ(r1.GetComponent<Turret>()->_owner.Get(), &r2);
  EXPECT_EQ(r1.GetComponent<Turret>()->_barrel.Get(), objects[1]->GetComponent<Health>());
  auto* watcher = objects[4]->GetComponent<Turret>();
  // "r2/head" gives the Health component for `_barrel` and the object itself for `_targets`, again
  // according to the field's type.
  EXPECT_EQ(watcher->_barrel.Get(), objects[3]->GetComponent<Health>());
  EXPECT_EQ(watcher->_targets[0].Get(), &r1);
  EXPECT_EQ(watcher->_targets[1].Get(), objects[3]);
}

// Elements of one list may have different concrete types, each named by its own "type" and
// followed by that type's fields. The asset is read, checked value by value, written out and read
// again.
TEST(SceneLoading, PolymorphicSubObjectsRoundTripTheirTypeAndFields) {
  ContentFixture content;
  content.Write("assets/brain.json", R"({"type": "BrainData",
    "_states": [{"type": "ChaseState", "_duration": 1.5, "_speed": 3, "_team": "Ally"},
                {"type": "WaitState", "_wait": {"min": 0.5, "max": 2}, "_marks": [4, 5, 6]}],
    "_fallback": {"type": "WaitState", "_duration": 0.1},
    "_stats": {"_speed": 2.5},
    "_aggression": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 2, "value": 1, "inTangent": 0}],
    "_tint": "#FF800040",
    "_anchor": [0.25, -3]})");

  const auto brain = content.assets->Load<BrainData>("assets/brain.json");
  ASSERT_NE(brain, nullptr);
  ASSERT_EQ(brain->_states.size(), 2u);
  const auto* chase = dynamic_cast<const ChaseState*>(brain->_states[0].get());
  const auto* wait = dynamic_cast<const WaitState*>(brain->_states[1].get());
  ASSERT_TRUE(chase && wait);
  EXPECT_FLOAT_EQ(chase->_duration, 1.5f);
  EXPECT_FLOAT_EQ(chase->_speed, 3.0f);
  EXPECT_EQ(chase->_team, Team::Ally);
  EXPECT_EQ(wait->_wait, (MinMax<float>{0.5f, 2.0f}));
  EXPECT_EQ(wait->_marks, (std::vector<int>{4, 5, 6}));
  ASSERT_NE(dynamic_cast<const WaitState*>(brain->_fallback.get()), nullptr);
  EXPECT_FLOAT_EQ(brain->_fallback->_duration, 0.1f);
  // The colour text is red, green, blue, alpha in hexadecimal: in "#FF800040" green is 80, or 128
  // of 255, and alpha is 40, or 64 of 255.
  EXPECT_FLOAT_EQ(brain->_tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(brain->_tint.a, 64.0f / 255.0f);
  EXPECT_EQ(brain->_anchor, Vector2(0.25f, -3.0f));

  // Written out and read into a fresh record, everything comes back, concrete types included.
  const std::string written = RecordJson::Write(content.registry, *brain);
  BrainData copy;
  ContentErrors errors;
  ASSERT_TRUE(RecordJson::Read(content.registry, written, copy, errors, "copy")) << errors.ToString();
  // Comparing the two texts catches a field that was written but not read back. A field the writer
  // leaves out would be absent from both, so the checks below look at values as well.
  EXPECT_EQ(RecordJson::Write(content.registry, copy), written);
  ASSERT_EQ(copy._states.size(), 2u);
  // Casting a reference throws if the concrete type was lost, so no separate null check is needed.
  EXPECT_FLOAT_EQ(dynamic_cast<const ChaseState&>(*copy._states[0])._speed, 3.0f);
  EXPECT_EQ(dynamic_cast<const WaitState&>(*copy._states[1])._marks, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(copy._aggression, brain->_aggression);
  EXPECT_EQ(copy._tint, brain->_tint);
  EXPECT_EQ(copy._anchor, brain->_anchor);
}

TEST(SceneLoading, AuthoredEventCallsItsOperationsInListOrder) {
  ContentFixture content;
  content.Write("scenes/events.json", R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [{"type": "Turret", "_onFire": [
      {"target": "a", "component": "Recorder", "operation": "Say", "argument": "one"},
      {"target": "b", "component": "Health", "operation": "Heal", "argument": 5},
      {"target": "a", "component": "Recorder", "operation": "Say", "argument": "two"},
      {"target": "b", "operation": "SetActive", "argument": false},
      {"target": "b", "component": "Health", "operation": "Kill"}
    ]}]},
    {"id": "a", "name": "A", "components": [{"type": "Recorder"}]},
    {"id": "b", "name": "B", "components": [{"type": "Health"}]}
  ]})");

  const std::vector<GameObject*> objects = BuildScene(content, "scenes/events.json");
  ASSERT_EQ(objects.size(), 3u);
  // Waking the scene's Recorder has already logged calls, which must not mix with those of the
  // event.
  Calls().clear();
  objects[0]->GetComponent<Turret>()->_onFire.Invoke();
  // Five operations leave four entries because SetActive logs nothing; its effect is checked on
  // the next line. Kill still reaches B although the operation before it made B inactive.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A/recorder.Say one", "B.Heal 5", "A/recorder.Say two", "B.Kill"}));
  EXPECT_FALSE(objects[2]->ActiveSelf());

  // A destroyed target is skipped, the rest still run.
  content.world->Destroy(*objects[1]);
  content.world.Step();
  Calls().clear();
  objects[0]->GetComponent<Turret>()->_onFire.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"B.Heal 5", "B.Kill"}));
}

// Follow is authored without an argument and receives the object given to Invoke, while Say keeps
// its authored "go" whatever is passed. Invoking with no object makes Follow log "none".
TEST(SceneLoading, AnEventPassesTheObjectItNamesToOperationsThatTakeOne) {
  ContentFixture content;
  content.Write("scenes/events.json", R"({"objects": [
    {"id": "gun", "name": "Gun", "components": [{"type": "Turret", "_onFire": [
      {"target": "a", "component": "Recorder", "operation": "Follow"},
      {"target": "a", "component": "Recorder", "operation": "Say", "argument": "go"}
    ]}]},
    {"id": "a", "name": "A", "components": [{"type": "Recorder"}]},
    {"id": "b", "name": "B"}
  ]})");

  const std::vector<GameObject*> objects = BuildScene(content, "scenes/events.json");
  ASSERT_EQ(objects.size(), 3u);
  Calls().clear();
  objects[0]->GetComponent<Turret>()->_onFire.Invoke(objects[2]);
  objects[0]->GetComponent<Turret>()->_onFire.Invoke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A/recorder.Follow B", "A/recorder.Say go", "A/recorder.Follow none",
                                               "A/recorder.Say go"}));
}

// The scene is built twice, once in code and once from the file, and both must log the same calls
// in the same order. The partner ids point both forwards and back up the tree.
TEST(SceneLoading, WakeOrderMatchesObjectsBuiltInCodeAndFieldsAreSetBeforeAwake) {
  ContentFixture content;
  content.Write("scenes/order.json", R"({"objects": [
    {"id": "p", "name": "Parent", "components": [{"type": "Recorder", "_label": "first", "_partner": "s"},
                                                 {"type": "Recorder", "_label": "second"}],
     "children": [{"name": "Child", "components": [{"type": "Recorder", "_label": "first", "_partner": "p"}]},
                  {"name": "Sleeper", "active": false, "components": [{"type": "Recorder", "_label": "first"}]}]},
    {"id": "s", "name": "Sibling", "components": [{"type": "Recorder", "_label": "first", "enabled": false},
                                                  {"type": "Recorder", "_label": "second"}]}
  ]})");

  // The same objects made in code, inside one activation batch with every field set first.
  std::vector<std::string> expected;
  {
    engine::testing::TestWorld world;
    {
      // Without the batch, AddComponent on an active object would call Awake at once, before the
      // label and partner below are set.
      World::ActivationBatch batch(world.world());
      GameObject& parent = world.Create("Parent");
      GameObject& child = world.Create("Child", &parent.transform());
      GameObject& sleeper = world.Create("Sleeper", &parent.transform());
      sleeper.SetActive(false);
      GameObject& sibling = world.Create("Sibling");
      auto add = [](GameObject& object, const char* label, GameObject* partner, bool enabled) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder._label = label;
        recorder._partner = partner;
        recorder.SetEnabled(enabled);
      };
      // The order of these calls matches the components in the file, since the order of waking is
      // what gets compared.
      add(parent, "first", &sibling, true);
      add(parent, "second", nullptr, true);
      add(child, "first", &parent, true);
      add(sleeper, "first", nullptr, true);
      add(sibling, "first", nullptr, false);
      add(sibling, "second", nullptr, true);
    }
    world.Step();
    // The log is copied while this world still exists, so anything its teardown records stays out
    // of the expected list.
    expected = Calls();
  }
  Calls().clear();

  BuildScene(content, "scenes/order.json");
  content.world.Step();
  EXPECT_EQ(Calls(), expected);
  // Two equal lists could both be wrong. This line shows that the partner was already set at
  // Awake, and the next that the inactive object never woke.
  EXPECT_EQ(expected.front(), "Parent/first.Awake partner set");
  EXPECT_EQ(std::count(expected.begin(), expected.end(), "Sleeper/first.Awake"), 0);
}

}  // namespace
}  // namespace contenttest
