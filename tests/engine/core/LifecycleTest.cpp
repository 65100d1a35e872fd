// The lifecycle order of behaviours: created active, created inactive and activated later,
// created during another object's Update, deactivated and destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Records every lifecycle call it receives as "name.Call".
class Recorder : public Behaviour {
 public:
  // The log is held by reference, so several recorders share one list and the order between
  // objects can be checked.
  Recorder(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* call) { _calls.push_back(_name + "." + call); }
  Calls& _calls;
  std::string _name;
};

class LifecycleTest : public ::testing::Test {
 public:
  Recorder& AddRecorder(GameObject& object, const std::string& name) {
    return object.AddComponent<Recorder>(calls, name);
  }
  // Hands over the log and leaves it empty, so each expectation covers only the calls made since
  // the previous one.
  Calls TakeCalls() { return std::exchange(calls, {}); }

  Calls calls;  // before the world: the world's teardown still records into it
  testing::TestWorld world;
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  AddRecorder(world.Create("a"), "a");
  EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable"}));

  // A 0.02 s frame runs exactly one fixed step.
  world.Step(1, 0.02f);
  EXPECT_EQ(TakeCalls(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  world.Step(1, 0.02f);
  // Start is missing from the second frame because it runs once, before the first update.
  EXPECT_EQ(TakeCalls(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
  GameObject& parent = world.Create("parent");
  // The parent is made inactive before the child exists, so the child is never active in the
  // hierarchy until the parent is activated.
  parent.SetActive(false);
  GameObject& child = world.Create("child", &parent.transform());
  Recorder& recorder = AddRecorder(child, "child");
  recorder.SetEnabled(false);
  // Frames passing don't wake an object; only activation does.
  world.Step(3);
  EXPECT_TRUE(TakeCalls().empty());

  parent.SetActive(true);
  // Awake comes with activation even for a disabled behaviour; OnEnable waits for enabling.
  EXPECT_EQ(TakeCalls(), (Calls{"child.Awake"}));
  recorder.SetEnabled(true);
  EXPECT_EQ(TakeCalls(), (Calls{"child.OnEnable"}));

  parent.SetActive(false);
  parent.SetActive(true);
  // Going inactive and active again repeats OnDisable and OnEnable but not Awake, which has
  // already run.
  EXPECT_EQ(TakeCalls(), (Calls{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateJoinsTheNextFrame) {
  class Spawner : public Behaviour {
   public:
    // Takes the whole fixture because it needs both the world, to create the object, and the log,
    // to record its calls.
    explicit Spawner(LifecycleTest& test) : _test(test) {}
    void Update() override {
      if (_spawned) return;
      _spawned = true;
      _test.AddRecorder(_test.world.Create("spawned"), "spawned");
    }

   private:
    LifecycleTest& _test;
    bool _spawned = false;
  };
  world.Create("spawner").AddComponent<Spawner>(*this);

  world.Step(1, 0.005f);  // frames too short to reach a fixed step
  // The new object wakes at once, inside the spawner's Update, but gets no Start or Update in that
  // frame.
  EXPECT_EQ(TakeCalls(), (Calls{"spawned.Awake", "spawned.OnEnable"}));
  world.Step(1, 0.005f);
  EXPECT_EQ(TakeCalls(), (Calls{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameChildrenIncluded) {
  GameObject& parent = world.Create("parent");
  GameObject& child = world.Create("child", &parent.transform());
  AddRecorder(parent, "parent");
  AddRecorder(child, "child");
  world.Step(1, 0.005f);
  // Drops the calls from waking and the first frame, so that only the frame with the destruction
  // is compared.
  TakeCalls();

  world->Destroy(parent);
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  EXPECT_TRUE(parentRef) << "still alive until the end of the frame";

  world.Step(1, 0.005f);
  // The doomed objects still get their full frame of updates. Then the whole subtree is disabled
  // before any of it is destroyed, parent first in both passes.
  EXPECT_EQ(TakeCalls(), (Calls{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                                "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world->Objects().size(), 0u);
}

// OnDisable and OnDestroy are sent only to behaviours that have had Awake, so a behaviour never
// has to clean up what it didn't set up.
TEST_F(LifecycleTest, DestroyingAnObjectThatNeverWokeCallsNothing) {
  GameObject& object = world.Create("sleeper");
  object.SetActive(false);
  AddRecorder(object, "sleeper");
  world->Destroy(object);
  world.Step();
  EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(LifecycleTest, DisabledBehaviourLeavesTheUpdatesAndStartsWhenFirstEnabled) {
  Recorder& recorder = AddRecorder(world.Create("a"), "a");
  recorder.SetEnabled(false);
  world.Step(2, 0.005f);
  // Disabling comes after waking but before the first frame, so Start hasn't run; it is held back
  // until the behaviour is enabled again.
  EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));

  recorder.SetEnabled(true);
  world.Step(1, 0.005f);
  EXPECT_EQ(TakeCalls(), (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationBatchWakesEverythingAfterItEnds) {
  {
    World::ActivationBatch batch(world.world());
    GameObject& root = world.Create("root");
    AddRecorder(root, "root");
    AddRecorder(world.Create("child", &root.transform()), "child");
    // Nothing may be recorded while the batch is open, although both objects are active and
    // complete.
    EXPECT_TRUE(calls.empty());
  }
  // Objects wake one after another, each getting Awake and OnEnable before the next, with the
  // parent ahead of its child.
  EXPECT_EQ(TakeCalls(), (Calls{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreWalked) {
  class UpdateOnly : public Behaviour {
   public:
    // The empty body is enough: what puts a behaviour in a phase's list is that it overrides the
    // method, not what the method does.
    void Update() override {}
  };
  world.Create("a").AddComponent<UpdateOnly>();
  world.Step();
  EXPECT_EQ(world->BehaviourCount(FramePhase::Update), 1u);
  EXPECT_EQ(world->BehaviourCount(FramePhase::LateUpdate), 0u);
  EXPECT_EQ(world->BehaviourCount(FramePhase::FixedUpdate), 0u);
}

TEST(SurvivorTest, SceneObjectsGoAndSurvivorsStay) {
  testing::TestWorld world;
  GameObject& survivor = world.Create("loader");
  GameObject& survivorChild = world.Create("child", &survivor.transform());
  GameObject& sceneObject = world.Create("level");
  // The mark is set through the child but applies to the root, so both must remain: the count of 2
  // below is the loader and its child.
  world->DontDestroyOnLoad(survivorChild);  // marks the root
  Ref<GameObject> sceneRef = sceneObject;

  world->DestroySceneObjects();
  // No Step is needed here, as DestroySceneObjects removes the objects before it returns.
  EXPECT_FALSE(sceneRef);
  EXPECT_EQ(world->Objects().size(), 2u);
  EXPECT_EQ(world->Find("loader"), &survivor);
}

// One active and one inactive child carry the same component, to show which lookups skip inactive
// objects and which search beyond the object itself.
TEST(ComponentQueryTest, GetComponentFamily) {
  class Marker : public Behaviour {};
  testing::TestWorld world;
  GameObject& root = world.Create("root");
  GameObject& active = world.Create("active", &root.transform());
  GameObject& hidden = world.Create("hidden", &root.transform());
  Marker& activeMarker = active.AddComponent<Marker>();
  Marker& hiddenMarker = hidden.AddComponent<Marker>();
  hidden.SetActive(false);

  // GetComponent looks at the object alone, so markers on children aren't found.
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &activeMarker);
  std::vector<Marker*> found;
  root.GetComponentsInChildren(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&activeMarker}));
  // The lookup is given the same vector again, so it is emptied first to keep the earlier result
  // out of the comparison.
  found.clear();
  root.GetComponentsInChildren(found, true);
  EXPECT_EQ(found, (std::vector<Marker*>{&activeMarker, &hiddenMarker}));
  // The search upwards begins with the object itself, so it finds its own Transform and not the
  // root's.
  EXPECT_EQ(hidden.GetComponentInParent<Transform>(), &hidden.transform());
  EXPECT_EQ(world->FindObjectOfType<Marker>(), &activeMarker);
  // Including inactive objects doesn't change the answer, because the active marker's object comes
  // first in the world.
  EXPECT_EQ(world->FindObjectOfType<Marker>(true), &activeMarker);
}

}  // namespace
}  // namespace engine
