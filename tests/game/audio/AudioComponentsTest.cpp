/*
 * Builds one scene that pairs each sound component with the object it listens to, fires the
 * partners' events by hand and checks which clips begin. The constructor writes the sound assets,
 * installs a ClipLog as the audio output and steps the world once, so the components are running
 * before a test body begins. PlayedBy then does the measuring: it empties the shared `started`
 * vector, runs one action, steps a frame and returns what the log added. The table of cases runs
 * against a single scene, so an earlier case leaves its effects for the later ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"
#include "game/actors/AttackInfo.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioDialogue.h"
#include "game/audio/AudioLevelActions.h"
#include "game/audio/AudioProjectile.h"
#include "game/weapons/ProjectileBehaviour.h"
#include "game/audio/AudioUIBasic.h"
#include "game/audio/FootstepsReader.h"
#include "game/dismemberment/DismembermentBehaviour.h"
#include "game/items/ConsumableItem.h"
#include "game/weapons/ShootResult.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/audio/ClipLog.h"
#include "tests/support/GameContentFixture.h"

using namespace engine;

namespace {

using audiotest::ClipLog;

// One object per sound component, each with its partner, and one sound asset per authored sound
// field, its clip named after the field.
class AudioComponentsTest : public ::testing::Test {
 protected:
  // The order matters here: the sound files must exist before PrepareScene resolves the paths that
  // name them, and the log must be in place before the scene's first frame.
  AudioComponentsTest() {
    content.LinkShipped("assets");
    for (const char* sound : {"shoot", "preShoot", "hit", "death", "pick", "start", "hitEnemy", "miss", "step", "click", "breaking",
                              "bought", "notEnoughMoney", "search", "in", "out", "victory", "lose", "heartBeat"}) {
      const std::string name = sound;
      // Each name becomes two files. For "hit", sounds/hit_clip.json holds a clip named "hit", and
      // sounds/hit.json is the AudioData whose Sound points at that clip. ClipLog records the
      // clip's name, so the strings expected in the tests are exactly the names in this list.
      content.Write("sounds/" + name + "_clip.json", R"({"type": "AudioClip", "name": ")" + name + R"(", "length": 0.5})");
      content.Write("sounds/" + name + ".json", R"({"type": "AudioData", "Sound": "sounds/)" + name + R"(_clip.json"})");
    }
    // An id such as "actor" lets a sound component refer to its partner, as in "_entity": "actor".
    // The actor's and the pickup's sounds sit on child objects because those two components are
    // told to leave their parent. Screen, Dialogue and Level name no partner, so the tests call
    // their methods directly.
    content.Write("scenes/sounds.json", R"({ "objects": [
      { "id": "gun", "name": "Gun", "components": [ { "type": "WeaponObject", "_data": "assets/weapons/rifle.json" }, { "type": "AudioSource" },
        { "type": "AudioWeapon", "_weapon": "gun", "_preShootSound": "sounds/preShoot.json", "_shootSound": "sounds/shoot.json" } ] },
      { "id": "actor", "name": "Actor", "components": [ { "type": "EntityStats", "_maxHealth": 20 }, { "type": "EntityBehaviour" } ], "children": [
        { "name": "Actor Sound", "components": [ { "type": "AudioSource" }, { "type": "AudioEntityStats", "_entity": "actor",
          "_resetParentOnDeath": true, "_hitSound": "sounds/hit.json", "_deathSound": "sounds/death.json" } ] } ] },
      { "id": "pickup", "name": "Pickup", "components": [ { "type": "ConsumableItem" } ], "children": [
        { "name": "Pickup Sound", "components": [ { "type": "AudioSource" }, { "type": "AudioConsumableItem", "_item": "pickup",
          "_resetParentOnPickup": true, "_pickSound": "sounds/pick.json" } ] } ] },
      { "name": "Projectile", "components": [ { "type": "ProjectileBehaviour" }, { "type": "AudioSource" }, { "type": "AudioProjectile",
        "_startSound": "sounds/start.json", "_hitEnemySound": "sounds/hitEnemy.json", "_missSound": "sounds/miss.json" } ] },
      { "id": "walker", "name": "Walker", "components": [ { "type": "FootstepsReader" }, { "type": "AudioSource" },
        { "type": "AudioFootsteps", "_reader": "walker", "_footStepSound": "sounds/step.json" } ] },
      { "id": "body", "name": "Body", "components": [ { "type": "DismembermentBehaviour" }, { "type": "AudioSource" },
        { "type": "AudioDismemberment", "_dismemberment": "body", "_bodyPartBreakingSound": "sounds/breaking.json" } ] },
      { "name": "Screen", "components": [ { "type": "AudioSource" }, { "type": "AudioUIBasic",
        "_buttonClickSound": "sounds/click.json", "_weaponBoughtSound": "sounds/bought.json",
        "_notEnoughMoneySound": "sounds/notEnoughMoney.json", "_searchMatchSound": "sounds/search.json" } ] },
      { "name": "Dialogue", "components": [ { "type": "AudioSource" }, { "type": "AudioDialogue",
        "_inSound": "sounds/in.json", "_outSound": "sounds/out.json" } ] },
      { "name": "Level", "components": [ { "type": "AudioSource" }, { "type": "AudioLevelActions",
        "_victorySound": "sounds/victory.json", "_loseSound": "sounds/lose.json", "_heartBeat": "sounds/heartBeat.json" } ] }
    ] })");
    // The log appends straight into the fixture's vector, so clearing `started` is all it takes to
    // begin a new recording.
    AudioSystem::Of(content.world.world()).SetOutput(std::make_unique<ClipLog>(started));
    ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/sounds.json", errors);
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    std::vector<GameObject*> created;
    scene->Build(content.world.world(), nullptr, std::nullopt, created);
    // The components get a frame to start in before any event fires. Whatever that frame played is
    // dropped by the clear below, so it can't be counted as the result of an action.
    content.world.Step();
    started.clear();
  }

  // What one frame after `action` started playing.
  std::vector<std::string> PlayedBy(const std::function<void()>& action) {
    // Names left from the previous action would otherwise be counted again. The result is returned
    // by value, so the next call's clear doesn't touch a list that a caller still holds.
    started.clear();
    action();
    content.world.Step();
    return started;
  }

  ProjectileBehaviour& Projectile() { return Get<ProjectileBehaviour>("Projectile"); }
  // The event passes only the projectile, so the result has to be stored on it before OnEnd is
  // invoked. In the other order a listener would read the result of the previous ending.
  void EndProjectile(const ShootResult& result) {
    Projectile().Result = result;
    Projectile().OnEnd.Invoke(Projectile());
  }

  template <class T>
  T& Get(const char* name) {
    return content.Get<T>(name);
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
  std::vector<std::string> started;
};

// The cases run in table order on the same objects. The actor has a maximum health of 20, so the
// hit of 5 comes first and is survived, and the later hit of 50 kills. Swapping those two rows
// would send the small hit to an actor that is already dead.
TEST_F(AudioComponentsTest, EachEventPlaysItsSound) {
  ShootResult hitEnemy;
  // A filled HittedObject is what separates the two projectile endings: with the actor in it the
  // expected sound is hitEnemy, while the default ShootResult{} of the next case has to give miss.
  hitEnemy.HittedObject = content.world->Find("Actor")->GetComponent<EntityBehaviour>();
  const struct {
    const char* event;
    std::function<void()> action;
    std::vector<std::string> sounds;
  } cases[] = {
      {"weapon announces a shot", [&] { Get<WeaponObject>("Gun").OnPreShoot.Invoke(); }, {"preShoot"}},
      {"weapon shoots", [&] { Get<WeaponObject>("Gun").OnShoot.Invoke(); }, {"shoot"}},
      {"actor hit", [&] { Get<EntityStats>("Actor").TakeDamage(AttackInfo(5.0f, nullptr, false)); }, {"hit"}},
      {"actor killed", [&] { Get<EntityStats>("Actor").TakeDamage(AttackInfo(50.0f, nullptr, false)); }, {"hit", "death"}},
      {"item picked up", [&] { Get<ConsumableItem>("Pickup").OnInterracted.Invoke(); }, {"pick"}},
      {"projectile starts", [&] { Projectile().OnStart.Invoke(Projectile()); }, {"start"}},
      {"projectile ends on an enemy", [&] { EndProjectile(hitEnemy); }, {"hitEnemy"}},
      {"projectile ends without a hit", [&] { EndProjectile(ShootResult{}); }, {"miss"}},
      {"footstep of a clip at weight 0.5", [&] { Get<FootstepsReader>("Walker").TriggerStep({nullptr, 0.5f}); }, {}},
      {"footstep of a clip at weight 0.51", [&] { Get<FootstepsReader>("Walker").TriggerStep({nullptr, 0.51f}); }, {"step"}},
      {"body part breaks off", [&] { Get<Dismemberment::DismembermentBehaviour>("Body").OnPieceBroken.Invoke(); }, {"breaking"}},
      {"button click", [&] { Get<AudioUIBasic>("Screen").PlayClickSound(); }, {"click"}},
      {"weapon bought", [&] { Get<AudioUIBasic>("Screen").PlayBoughtSound(); }, {"bought"}},
      {"not enough money", [&] { Get<AudioUIBasic>("Screen").PlayNotEnoughMoneySound(); }, {"notEnoughMoney"}},
      {"search match", [&] { Get<AudioUIBasic>("Screen").PlaySearchSound(); }, {"search"}},
      {"dialogue opens", [&] { Get<AudioDialogue>("Dialogue").PlayInSound(); }, {"in"}},
      {"dialogue closes", [&] { Get<AudioDialogue>("Dialogue").PlayOutSound(); }, {"out"}},
      {"level won", [&] { Get<AudioLevelActions>("Level").HandleLevelEnd(true); }, {"victory"}},
      {"level lost", [&] { Get<AudioLevelActions>("Level").HandleLevelEnd(false); }, {"lose"}},
      {"player hit at low health", [&] { Get<AudioLevelActions>("Level").HandleHit(); }, {"heartBeat"}},
  };
  // Whole lists are compared, so an extra, missing or reordered clip fails the case. The killing
  // blow must log hit and then death, in that order. The footstep rows pin a strict limit: weight
  // 0.5 must stay silent, and 0.51 must play one step.
  for (const auto& c : cases) EXPECT_EQ(PlayedBy(c.action), c.sounds) << c.event;
}

// The sounds live on children of the actor and the pickup, so a parent that is switched off or
// destroyed would take its sound with it.
TEST_F(AudioComponentsTest, DeathAndPickupSoundsLeaveTheirParentsToPlayOut) {
  Get<EntityStats>("Actor").TakeDamage(AttackInfo(50.0f, nullptr, false));
  Get<ConsumableItem>("Pickup").OnInterracted.Invoke();
  // No frame is stepped between the events and these checks, so the children must already be
  // detached when TakeDamage and Invoke return.
  EXPECT_EQ(content.world->Find("Actor Sound")->transform().Parent(), nullptr);
  EXPECT_EQ(content.world->Find("Pickup Sound")->transform().Parent(), nullptr);
}

}  // namespace
