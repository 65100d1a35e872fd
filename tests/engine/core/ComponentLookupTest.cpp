// The world's lookups by type against a plain scan of its objects, through every change of
// membership: objects and components added (also from inside a lookup's own caller), activated and
// deactivated, destroyed alone or with their subtree (which reorders the objects), and a scene
// unloaded with one object kept.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class Tagged {
 public:
  virtual ~Tagged() = default;
};
class Marker : public Behaviour, public Tagged {};
class Plain : public Component, public Tagged {};

// What a lookup finds when it walks every object, as the lookups did before they kept lists.
template <class T>
std::vector<T*> Scan(const World& world, bool includeInactive) {
  std::vector<T*> found;
  for (const auto& object : world.Objects()) {
    if (includeInactive || object->ActiveInHierarchy()) object->GetComponents<T>(found);
  }
  return found;
}

template <class T>
void ExpectLikeAScan(const World& world) {
  for (const bool includeInactive : {false, true}) {
    std::vector<T*> found;
    world.FindObjectsOfType(found, includeInactive);
    const std::vector<T*> scanned = Scan<T>(world, includeInactive);
    EXPECT_EQ(found, scanned) << "inactive included: " << includeInactive;
    EXPECT_EQ(world.FindObjectOfType<T>(includeInactive), scanned.empty() ? nullptr : scanned.front());
  }
}

void ExpectEveryTypeLikeAScan(const World& world) {
  ExpectLikeAScan<Marker>(world);
  ExpectLikeAScan<Tagged>(world);
  ExpectLikeAScan<Plain>(world);
  ExpectLikeAScan<Transform>(world);
}

// Adds a Plain to its object and looks Markers up when it wakes, and again while it is being
// destroyed, beside a scan made at the same moment (into the test's vectors, which outlive it).
class Watcher : public Behaviour {
 public:
  using Seen = std::vector<Marker*>;
  Watcher(Seen& foundAtDestroy, Seen& scannedAtDestroy)
      : _foundAtDestroy(foundAtDestroy), _scannedAtDestroy(scannedAtDestroy) {}
  void Awake() override {
    world().FindObjectsOfType(seenAtAwake);
    gameObject().AddComponent<Plain>();
  }
  void OnDestroy() override {
    world().FindObjectsOfType(_foundAtDestroy, true);
    _scannedAtDestroy = Scan<Marker>(world(), true);
  }
  Seen seenAtAwake;

 private:
  Seen& _foundAtDestroy;
  Seen& _scannedAtDestroy;
};

TEST(ComponentLookupTest, FindsWhatAScanFindsInTheSameOrderThroughEveryChange) {
  testing::TestWorld world;
  GameObject& root = world.Create("root");
  std::vector<GameObject*> children;
  for (int i = 0; i < 4; ++i) {
    GameObject& child = world.Create("child", &root.transform());
    child.AddComponent<Marker>();
    if (i % 2 == 0) child.AddComponent<Plain>();
    children.push_back(&child);
  }
  Marker& second = children[0]->AddComponent<Marker>();
  ExpectEveryTypeLikeAScan(world.world());

  children[1]->SetActive(false);
  ExpectEveryTypeLikeAScan(world.world());
  second.SetEnabled(false);
  ExpectEveryTypeLikeAScan(world.world());
  root.SetActive(false);
  ExpectEveryTypeLikeAScan(world.world());
  root.SetActive(true);
  ExpectEveryTypeLikeAScan(world.world());

  // Asked for, not yet done: found until the end of the frame.
  world->Destroy(second);
  world->Destroy(*children[2]);
  ExpectEveryTypeLikeAScan(world.world());
  world.Step();
  ExpectEveryTypeLikeAScan(world.world());

  // Destroying an early object moves the last one into its place.
  world->DestroyImmediate(*children[0]);
  ExpectEveryTypeLikeAScan(world.world());

  Watcher::Seen foundAtDestroy;
  Watcher::Seen scannedAtDestroy;
  Watcher& watcher = world.Create("watcher").AddComponent<Watcher>(foundAtDestroy, scannedAtDestroy);
  EXPECT_EQ(watcher.seenAtAwake, Scan<Marker>(world.world(), false));
  ExpectEveryTypeLikeAScan(world.world());

  GameObject& kept = world.Create("kept");
  kept.AddComponent<Marker>();
  world->DontDestroyOnLoad(kept);
  world->DestroySceneObjects();
  EXPECT_EQ(foundAtDestroy, scannedAtDestroy);
  ExpectEveryTypeLikeAScan(world.world());
  std::vector<Marker*> left;
  world->FindObjectsOfType(left, true);
  EXPECT_EQ(left, (std::vector<Marker*>{kept.GetComponent<Marker>()}));
}

}  // namespace
}  // namespace engine
