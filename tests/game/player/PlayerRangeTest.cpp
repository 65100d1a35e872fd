// The shipped player and camera rig on the shipped practice range: their setup, and a scripted
// walk among roaches that the player's aim kills by itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "game/player/PlayerWeaponChanger.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Vector3;

namespace {

class PlayerRangeTest : public PlayerFixture {
 protected:
  // The base constructor has already written the test templates to its own content. This second
  // database reads the shipped content with the same registry and layers, and both build into one
  // world.
  PlayerRangeTest() : shipped(content.registry, DUSTLINE_CONTENT_ROOT, content.project.layers) {
    // The floor of the fixture goes: the range brings its own.
    world().DestroyImmediate(*world().Find("floor"));
    engine::ContentErrors errors;
    const auto scene = shipped.PrepareScene("scenes/player_range.json", errors);
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.All().front().ToString());
    std::vector<engine::GameObject*> created;
    if (scene) scene->Build(world(), nullptr, std::nullopt, created);
    // These are the pointers SpawnPlayer would set, taken here from the player the scene brought.
    // No frame has run since the build, so a test has to step before it looks at anything the
    // first frame sets up.
    player = PlayerBehaviour::Instance();
    aim = player->Aim();
    shooting = aim->Shootig();
    animator = player->Animator();
    rig = world().Find("Camera Rig")->GetComponent<engine::VirtualCamera>();
  }

  // Solid objects alone go into the mesh, so characters never become obstacles in it. The scene
  // has to be built before this is called, or its ground would be absent from the mesh.
  void BuildNavigation() {
    auto& navigation = world().AddSystem<engine::NavigationSystem>();
    const engine::NavMeshSource source = engine::CollectNavMeshSource(
        world(), engine::LayerMask::MaskOf(GameConstants::SolidLayerIndex), "player range");
    ASSERT_EQ(navigation.LoadMesh(source, engine::NavigationSettings{}), engine::NavMeshLoadResult::Built);
  }

  engine::AssetDatabase shipped;
  engine::VirtualCamera* rig = nullptr;
};

TEST_F(PlayerRangeTest, TheShippedPlayerCarriesOneWeaponOfEachKindAndTheRigFollowsIt) {
  ASSERT_NE(player, nullptr);
  // The changer equips during the first frame. Without this step the active weapon and the
  // shooting component's weapon could not be checked.
  Step();
  auto* changer = player->GetComponentInChildren<PlayerWeaponChanger>(true);
  ASSERT_NE(changer, nullptr);
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    const auto weapon = static_cast<UsableWeapon>(kind);
    WeaponObject* carried = changer->GetWeapon(weapon);
    ASSERT_NE(carried, nullptr) << ToString(weapon);
    // Comparing two truth values checks both directions: the rifle slot holds the object named
    // Rifle, and no other slot does.
    EXPECT_EQ(carried->gameObject().Name() == "Rifle", weapon == UsableWeapon::Rifle);
    EXPECT_EQ(carried->gameObject().ActiveSelf(), weapon == UsableWeapon::Rifle) << "only the first-run choice";
    EXPECT_NE(&carried->ShootPoint(), &carried->transform()) << ToString(weapon) << " has a muzzle";
    EXPECT_EQ(carried->transform().Parent(), aim->WeaponHandler()) << "held in the hand bonus weapons go to";
  }
  EXPECT_EQ(shooting->Weapon(), changer->GetWeapon(UsableWeapon::Rifle));
  // The last two names are absent from the fixture's test controller, so this list also covers
  // parameters that the other player tests never exercise.
  for (const char* parameter : {"WeaponType", "IsMelee", "Shoot", "AttackNumber", "Ressurect", "VelocityMagnitude",
                                "ForwardVelocity", "HorizontalVelocity", "AimVertical", "AimHorizontal", "OnDead",
                                "IsDead", "OnAgony", "HeadcrabAttached"}) {
    EXPECT_TRUE(animator->HasParameter(parameter)) << parameter;
  }
  ASSERT_NE(player->RangerPoint(), nullptr);
  ASSERT_NE(player->MeleePoint(), nullptr);

  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(engine::Camera::Main(world()), rig->GetComponent<engine::Camera>());
  EXPECT_EQ(rig->Follow()->Target(), &player->transform());
  EXPECT_TRUE(engine::Approximately(rig->transform().Position(), player->transform().Position() + rig->Follow()->Offset()));
}

TEST_F(PlayerRangeTest, AScriptedPointerWalksThePlayerAmongRoachesAndItsAimKillsThemByItself) {
  // Seeded before anything spawns, so the random choices during the fight repeat from run to run.
  engine::Random::InitState(20240611);
  BuildNavigation();
  content.Write("templates/roach.json", R"({"id": "roach", "name": "Roach", "layer": "Enemy", "components": [
    {"type": "CharacterController", "_center": [0, 0.3, 0], "_radius": 0.35, "_height": 0.6},
    {"type": "EntityStats", "_type": "Enemy", "_objectType": "Roach", "_maxHealth": 40, "_disableTime": 1},
    {"type": "TestRoachBehaviour", "_damage": 4, "_chasingRadius": 14, "_rageChance": 0}]})");
  const engine::TemplateRef roachTemplate = content.assets->LoadTemplate("templates/roach.json");
  ASSERT_TRUE(roachTemplate);
  // Two at the player's heels bite before they fall; the others come from round the range.
  const Vector3 spawns[] = {{-2, 0, -2}, {2, 0, -2.5f}, {8, 0, 6},  {-9, 0, 5},
                            {12, 0, -6}, {-6, 0, -10},  {2, 0, 16}, {15, 0, 9}};
  // The handlers below hold references to these local counters, which are valid only until the
  // test body ends. Nothing may step the world after that.
  int kills = 0;
  for (const Vector3& at : spawns) {
    auto* roach = roachTemplate.Instantiate(world(), at, engine::QuaternionIdentity)->GetComponent<EntityStats>();
    roach->OnDied.Add([&kills] { ++kills; });
  }
  int bites = 0;
  player->Stats()->OnDamageTaken.Add([&bites] { ++bites; });
  int hits = 0;
  aim->OnAttackComplated.Add([&hits](EntityBehaviour&) { ++hits; });

  // The finger goes down low on the screen and circles round its centre: right, up, left, down.
  engine::Input& pointer = engine::Input::Of(world());
  const engine::Vector2 centre{540, 700};
  pointer.SetMousePosition(centre);
  pointer.SetMouseButton(0, true);
  // One frame with the pointer at rest makes the press the joystick's centre. Without it the first
  // leg could not be told from a press at its far end.
  Step();
  // Pixel offsets from the press, not from one another. Added to the centre they give (990, 700),
  // (540, 1150), (90, 700) and (540, 250). The button stays down throughout, so each leg is a drag
  // from the same centre.
  const engine::Vector2 legs[] = {{450, 0}, {0, 450}, {-450, 0}, {0, -450}};
  Vector3 last = player->transform().Position();
  float walked = 0;
  for (int lap = 0; lap < 2; ++lap) {
    for (const engine::Vector2& leg : legs) {
      pointer.SetMousePosition(centre + leg);
      for (int frame = 0; frame < 150; ++frame) {
        Step();
        // Summed frame by frame because opposite legs largely cancel out: the distance between
        // start and end could be small after a long walk.
        walked += engine::Distance(last, player->transform().Position());
        last = player->transform().Position();
      }
    }
  }
  pointer.SetMouseButton(0, false);
  // Standing still for a while lets roaches that are still on their way arrive and be shot before
  // the kills are counted.
  StepSeconds(5);

  EXPECT_GT(walked, 30.0f) << "the joystick walked the player";
  // A kill by the aim takes at least one completed attack, so fewer hits than kills would mean
  // that something else killed a roach.
  EXPECT_GE(hits, kills) << "the aim attacked by itself";
  EXPECT_EQ(kills, 8) << "every roach that came for the player";
  EXPECT_FALSE(player->Stats()->IsDead());
  EXPECT_GE(bites, 1) << "the roaches fought back";
}

}  // namespace
