// The allies' own rules on the shipped templates, with their machines held still by a level that
// has not started: target choice, the search radius, the damage rule, the melee strike, the
// ranger's volley and the mutation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityStats.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/allies/RangerAllyBehaviour.h"
#include "game/core/GameConstants.h"
#include "game/enemies/HeadCrabBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/allies/AllyFixture.h"

namespace ally_testing {
namespace {

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

// A level that never starts: actors keep still, so each test moves them itself.
constexpr const char* HeldLevel = R"({"name": "Level", "components": [{"type": "LevelManager"}]})";

class AllyBehaviourTest : public AllyFixture {
 protected:
  // Both allies at their follow points, facing +Z, and `objects` (a comma-separated list).
  void LoadAllies(const std::string& objects, const std::string& meleeOverrides = "",
                  const std::string& rangerOverrides = "") {
    // The held level goes into each scene loaded here. The comma before `objects` is added only
    // when there are some, as an empty entry would break the JSON list.
    Load(std::string(HeldLevel) + ",\n" + Ally(Melee, "Melee", {-1.5f, 0, -1}, meleeOverrides) + ",\n" +
         Ally(Ranger, "Ranger", {1.5f, 0, -1.5f}, rangerOverrides) + (objects.empty() ? "" : ",\n" + objects));
    Step();
    melee = &Get<MeleeAllyBehaviour>("Melee");
    ranger = &Get<RangerAllyBehaviour>("Ranger");
    player = &Get<PlayerBehaviour>("Player");
  }
  EnemyBehaviour& EnemyNamed(const char* name) { return Get<EnemyBehaviour>(name); }
  // Health missing from the maximum, so the checks need not know how much health a template gives.
  static float Lost(const EntityBehaviour& actor) {
    return actor.Stats()->MaxHealth() - actor.Stats()->CurrentHealth();
  }

  // Null until LoadAllies has run. They point into the scene it built, so a test calls it before
  // it uses them.
  MeleeAllyBehaviour* melee = nullptr;
  RangerAllyBehaviour* ranger = nullptr;
  PlayerBehaviour* player = nullptr;
};

// Targets are given by name because the enemies exist only once the scene with `objects` is
// loaded.
struct ChoiceCase {
  const char* what;
  std::string objects;
  const char* rangerTarget;  // null for none
  const char* playerTarget;
  const char* chosen;
};

class AllyTargetChoiceTest : public AllyBehaviourTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AllyTargetChoiceTest, TheMeleeAllyPicks) {
  const ChoiceCase& c = GetParam();
  LoadAllies(c.objects);
  if (c.rangerTarget) ranger->SetTarget(&EnemyNamed(c.rangerTarget));
  if (c.playerTarget) player->SetTarget(&EnemyNamed(c.playerTarget));
  // Reads the returned choice and not Target(), which the player's SetTarget above may already
  // have filled: in the third case the player's Middle can be the ally's target while the choice
  // must still be Far.
  const EnemyBehaviour* chosen = melee->GetEnemy(20.0f);
  ASSERT_NE(chosen, nullptr) << c.what;
  EXPECT_EQ(chosen->gameObject().Name(), c.chosen) << c.what;
}

// The melee ally stands at (-1.5, 0, -1), so Near is 4 m away, and Far 9 m in the first case and
// 10 m in the third. Another's target is only put last, not barred: the second case still yields
// it. The wall covers x from -3 to 0 at z 0.7, which hides the enemy at z 2 but leaves the line to
// Open, about 10 m away, free. The lambda names the tests Case0 to Case4, since gtest allows no
// spaces or commas there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AllyTargetChoiceTest,
    ::testing::Values(
        ChoiceCase{"not the ranger's, though nearer", Enemy("Near", {-1.5f, 0, 3}) + "," + Enemy("Far", {-1.5f, 0, 8}),
                   "Near", nullptr, "Far"},
        ChoiceCase{"the ranger's when it is the only one", Enemy("Near", {-1.5f, 0, 3}), "Near", nullptr, "Near"},
        ChoiceCase{"neither the ranger's nor the player's",
                   Enemy("Near", {-1.5f, 0, 3}) + "," + Enemy("Middle", {-1.5f, 0, 6}) + "," +
                       Enemy("Far", {-1.5f, 0, 9}),
                   "Near", "Middle", "Far"},
        ChoiceCase{"the higher priority over the nearer",
                   Enemy("Near", {-1.5f, 0, 3}) + "," + Enemy("Important", {-1.5f, 0, 9}, 2), nullptr, nullptr,
                   "Important"},
        ChoiceCase{"never one behind a wall, however near",
                   Enemy("Hidden", {-1.5f, 0, 2}) + "," + Wall("Wall", {-1.5f, 0, 0.7f}, {3, 3, 0.3f}) + "," +
                       Enemy("Open", {8, 0, 2}),
                   nullptr, nullptr, "Open"}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return "Case" + std::to_string(param.index); });

TEST_F(AllyBehaviourTest, TakesThePlayersNewTargetOnlyWithoutOneOfItsOwnAndNeverAChest) {
  LoadAllies(Enemy("Own", {-1.5f, 0, 5}) + "," + Enemy("Players", {0, 0, 6}) + "," +
             R"({"template": "fixture/dummy.json", "name": "Chest", "position": [0, 0, 4],
                 "overrides": {"EntityStats._type": "Destroyable"}})");
  // The ranger gets its own target before the player picks any, while the melee ally stays without
  // one. No frame passes between the calls below and the checks, so the player's choice has to
  // reach the allies at once. The chest is a dummy with an enemy behaviour too; only its stats
  // type sets it apart.
  ranger->SetTarget(&EnemyNamed("Own"));
  player->SetTarget(&EnemyNamed("Chest"));
  EXPECT_EQ(melee->Target(), nullptr) << "a chest is the player's business";
  player->SetTarget(&EnemyNamed("Players"));
  EXPECT_EQ(melee->Target(), &EnemyNamed("Players"));
  EXPECT_EQ(ranger->Target(), &EnemyNamed("Own")) << "it keeps its own";
}

TEST_F(AllyBehaviourTest, TheSearchRadiusShrinksAwayFromThePlayer) {
  // The constructor defaults: chasing 10, keeping distance 10, return radius 12.
  LoadAllies(Enemy("Beside", {0, 0, -24}),
             R"("MeleeAllyBehaviour._chasingStopRadius": 10, "MeleeAllyBehaviour._returnToPlayerRadius": 12)");
  // The expected radii fit 21 m less the distance to the player, held between 0 and 10. At 11 m
  // that gives 10, at 15 m it gives 6, and from 21 m on it stays 0 instead of turning negative.
  const struct {
    float fromPlayer;
    float radius;
  } cases[] = {{2, 10}, {11, 10}, {15, 6}, {21, 0}, {30, 0}};
  for (const auto& c : cases) {
    melee->TeleportTo({0, 0, -c.fromPlayer});
    EXPECT_NEAR(melee->GetChasingRadius(), c.radius, 1e-4f) << c.fromPlayer;
  }
  melee->TeleportTo({0, 0, -25});
  // The search uses the shrunken radius, which is already 0 at this distance, so even an enemy
  // within arm's reach is passed over.
  melee->UpdateTarget();
  EXPECT_EQ(melee->Target(), nullptr) << "an enemy 1 m away is not found 25 m from the player";
}

// A goal whose progress reaches 0.5 when "Mob" dies: it is worth 12 of the 24 points of the mother (10),
// the mob and the two dummies the test adds (1 each).
const std::string ProgressingGoal = R"({"name": "Pooler", "components": [{"type": "ObjectPooler"}]},
  {"name": "Mother", "layer": "Enemy", "position": [20, 0, 20], "components": [
    {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 100},
    {"type": "MomBehaviour", "_points": 10, "_childTemplate": "fixture/dummy.json"}]},
  {"template": "fixture/dummy.json", "name": "Mob", "position": [-20, 0, 20], "overrides": {"EnemyBehaviour._points": 12}},
  {"name": "Goal", "components": [{"type": "LevelTaskManager", "_levelTask": {"type": "DestroyMomTask"}}]})";

TEST_F(AllyBehaviourTest, OnlyHeadCrabsHurtAlliesAndOnlyFromTheProgressThresholdOn) {
  const std::string threshold = R"("MeleeAllyBehaviour._progressToUnimmortal": 0.5)";
  LoadAllies(ProgressingGoal + "," + Enemy("Roach", {5, 0, 5}) + "," + Enemy("Crab", {-5, 0, 5}, 1, "head_crab"),
             threshold, R"("RangerAllyBehaviour._progressToUnimmortal": 0.5)");
  EnemyBehaviour& roach = EnemyNamed("Roach");
  EnemyBehaviour& crab = EnemyNamed("Crab");
  const auto attack = [&](EntityBehaviour* attacker) {
    // The casts give both list entries one type; a braced list of two different pointer types
    // would not compile in this loop.
    for (BaseAllyBehaviour* ally : {static_cast<BaseAllyBehaviour*>(melee), static_cast<BaseAllyBehaviour*>(ranger)}) {
      ally->TakeDamage(AttackInfo(10, attacker, false));
    }
  };
  attack(&roach);
  attack(&crab);
  attack(nullptr);
  EXPECT_EQ(Lost(*melee), 0) << "below the threshold nothing hurts";
  EXPECT_EQ(Lost(*ranger), 0);

  // 1000 is a dummy's whole health, so this kills the mob and brings the progress to 12 / 24 =
  // 0.5. That equals the threshold exactly, so the checks below also fix that reaching it is
  // enough.
  Get<EntityStats>("Mob").TakeDamage(AttackInfo(1000, nullptr, false));
  ASSERT_FLOAT_EQ(LevelManager::Instance()->LevelProgress(), 0.5f);
  attack(&roach);
  attack(nullptr);
  EXPECT_EQ(Lost(*melee), 0) << "other attackers never hurt";
  attack(&crab);
  // Exactly one bite of 10: the crab's earlier attack, made below the threshold, is dropped and
  // not charged later.
  EXPECT_EQ(Lost(*melee), 10) << "a head crab does from the threshold on";
  EXPECT_EQ(Lost(*ranger), 10);
}

// The parameter tells whether the target dies between the start of the attack and the blow.
class MeleeStrikeTest : public AllyBehaviourTest, public ::testing::WithParamInterface<bool> {};

// Three enemies round the damage point (1 m in front of the melee ally, radius 1.1) and one out of it.
TEST_P(MeleeStrikeTest, HitsPushesAndSlowsEveryEnemyRoundTheDamagePointUnlessTheTargetDied) {
  const bool targetDies = GetParam();
  // The damage point lies at (-1.5, 0, 0). Front is 0.6 m from it, Left and Right about 0.81 m
  // each, all inside 1.1 m, while Away is 3 m off, too far even with its body radius of 0.4 m.
  // Moving the ally or an enemy means working these out again.
  LoadAllies(Enemy("Front", {-1.5f, 0, 0.6f}) + "," + Enemy("Left", {-2.3f, 0, 0.1f}) + "," +
             Enemy("Right", {-0.7f, 0, 0.1f}) + "," + Enemy("Away", {-1.5f, 0, 3}));
  WeaponObject& weapon = *Get<ShootingBehaviour>("Melee").Weapon();
  int shots = 0;
  int announced = 0;
  weapon.OnShoot.Add([&] { ++shots; });
  weapon.OnPreShoot.Add([&] { ++announced; });
  EnemyBehaviour& front = EnemyNamed("Front");
  melee->SetTarget(&front);
  // The watch must be well past one frame here, or the wait for a reading below one frame further
  // down would end at once without any strike.
  StepSeconds(2.0f);  // the attack watch runs on
  melee->StartAttack();
  EXPECT_EQ(announced, 1) << "the weapon's effects are told at once";
  if (targetDies) front.Stats()->TakeDamage(AttackInfo(1000, nullptr, false));
  const float deley = weapon.Data().ApplyDamageDeley();
  // Stops two frames before the blow is due, which shows that starting the attack does not hurt
  // anyone yet.
  StepSeconds(deley - 2 * Frame);
  EXPECT_EQ(shots, 0);
  // The blow may land up to two frames to either side of its due time. Stopping in the frame of
  // the reset lets the push and the slowdown be read before later frames change them.
  StepUntil([&] { return melee->AttackWatch().Time() < Frame; }, 4 * Frame);
  EXPECT_LT(melee->AttackWatch().Time(), 2 * Frame) << "the strike resets the attack watch either way";

  if (targetDies) {
    // The death of the target cancels the whole blow, so the neighbours in reach go unhurt as
    // well.
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(Lost(EnemyNamed("Left")), 0);
    return;
  }
  // The weapon reports a shot for each enemy hit, not one for the swing.
  EXPECT_EQ(shots, 3);
  for (const char* name : {"Front", "Left", "Right"}) {
    EnemyBehaviour& enemy = EnemyNamed(name);
    EXPECT_EQ(Lost(enemy), weapon.Data().Damage()) << name;
    EXPECT_EQ(enemy.Stats()->LastAttack().Attacker(), melee) << name;
    const Vector3 away = enemy.transform().Position() - melee->transform().Position();
    const Vector3 push = enemy.Physics()->ForceVelocity();
    // Only the ground plane counts, so a lift in the push cannot hide a wrong direction. A
    // positive product means the push points less than 90 degrees off the line away from the ally.
    EXPECT_GT(engine::Dot(Vector3{push.x, 0, push.z}, Vector3{away.x, 0, away.z}), 0.0f) << name << " pushed away";
    EXPECT_FLOAT_EQ(enemy.SpeedMultiplyer(), 0.75f) << name;
  }
  EXPECT_EQ(Lost(EnemyNamed("Away")), 0);
  EXPECT_FLOAT_EQ(EnemyNamed("Away").SpeedMultiplyer(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TargetDies, MeleeStrikeTest, ::testing::Bool());

TEST_F(AllyBehaviourTest, AVolleyFiresItsBulletsSeparatelySpreadAndSparesThePlayersSide) {
  LoadAllies(Enemy("Target", {1.5f, 0, 2}), "",
             R"("RangerAllyBehaviour._bulletCount": 3, "RangerAllyBehaviour._spreadHorizontal": 0.05,
                "RangerAllyBehaviour._spreadVertical": 0.02)");
  ShootingBehaviour& shooting = Get<ShootingBehaviour>("Ranger");
  std::vector<Vector3> directions;
  std::vector<const EntityBehaviour*> hit;
  // ShootResult is shared by the bullets and holds one at a time, so each direction and hit is
  // copied out while its own event runs.
  shooting.OnShoot.Add([&] {
    directions.push_back(engine::Normalize(shooting.ShootResult.Direction));
    hit.push_back(shooting.ShootResult.HittedObject.Get());
  });
  EnemyBehaviour& target = EnemyNamed("Target");
  const float damage = shooting.Weapon()->Data().Damage();
  // Empties the records first, so a second volley is judged alone. The attack only starts here;
  // the bullets leave after the weapon's delay, and the two extra frames cover rounding to whole
  // frames.
  const auto volley = [&] {
    directions.clear();
    hit.clear();
    ranger->SetTarget(&target);
    ranger->StartAttack();
    StepSeconds(shooting.Weapon()->Data().ApplyDamageDeley() + 2 * Frame);
  };

  volley();
  ASSERT_EQ(directions.size(), 3u);
  // Neighbouring bullets must differ, which fails if the spread is drawn once for the whole
  // volley.
  EXPECT_NE(directions[0], directions[1]);
  EXPECT_NE(directions[1], directions[2]);
  const Vector3 aim = engine::Normalize(target.transform().Position() - shooting.ShootPoint().Position());
  for (const Vector3& direction : directions) {
    // The spreads are taken as radians and 57.3 turns them into degrees: 2 * 0.07 * 57.3 is about
    // 8 degrees.
    EXPECT_LT(engine::Angle(aim, direction), 2 * (0.05f + 0.02f) * 57.3f) << "within twice the largest spread";
  }
  const auto onTarget = std::count(hit.begin(), hit.end(), &target);
  ASSERT_GE(onTarget, 2) << "aimed at the feet, a spread shot may go into the floor";
  // Tied to the counted hits, as the number varies with the spread: two hits must cost twice the
  // damage, three hits three times.
  EXPECT_FLOAT_EQ(Lost(target), onTarget * damage) << "each bullet on the target hurt it";
  EXPECT_EQ(target.Stats()->LastAttack().Attacker(), ranger);
  EXPECT_LT(target.SpeedMultiplyer(), 1.0f);

  // This is 1.7 m in front of the ranger and 0.1 m to the side of its line to the target, so the
  // player's 0.4 m radius covers that line.
  player->TeleportTo({1.6f, 0, 0.2f});  // in the line of fire
  // The first volley already hurt the target, so the second is compared with this value and not
  // with zero.
  const float before = Lost(target);
  volley();
  // All three bullets end at the player: they do him no harm, but they do not pass through to the
  // target either.
  EXPECT_EQ(hit, (std::vector<const EntityBehaviour*>(3, player)));
  EXPECT_EQ(Lost(*player), 0) << "the player's side takes no damage";
  EXPECT_EQ(Lost(target), before);
}

TEST_F(AllyBehaviourTest, BecomingAMonsterSwapsTheVisibleParts) {
  LoadAllies("");
  engine::GameObject& body = melee->gameObject();
  engine::Transform* mesh = body.transform().Find("Body/Mesh");
  engine::Transform* monster = body.transform().Find("Body/Monster Mesh");
  // Both parts are looked up by path before the change and used through these pointers afterwards,
  // so a renamed child in the template stops the test here.
  ASSERT_TRUE(mesh && monster);
  // The monster part has to start hidden, or finding it visible later would prove nothing about
  // the change.
  ASSERT_FALSE(monster->gameObject().ActiveSelf());
  melee->Stats()->BecomeMonster();
  EXPECT_TRUE(monster->gameObject().ActiveSelf());
  EXPECT_FALSE(mesh->gameObject().ActiveSelf());
  EXPECT_EQ(body.Layer(), GameConstants::EnemyLayerIndex);
}

// A running scene (no level manager, so the progress threshold 0 is met) with a real head crab
// 2 m from the melee ally, nearer to it than to anyone else.
TEST_F(AllyBehaviourTest, ABittenAllyDiesWithTheCrabOnItsHeadAndRisesAsAMonster175SecondsLater) {
  // Loads its own scene without the held level, so the actors move and fight. The pointers that
  // LoadAllies sets stay null here, and the actors are fetched by name. The crab's huge health
  // lets it outlast the ally's blows, and with no chasing speed it does not walk closer.
  Load(Ally(Melee, "Melee", {-1.5f, 0, -1}, R"("MeleeAllyBehaviour._progressToUnimmortal": 0)") + ",\n" +
       R"({"template": "templates/enemies/head_crab.json", "name": "Crab", "position": [-3.5, 0, -1],
           "overrides": {"HeadCrabStats._maxHealth": 100000, "HeadCrabBehaviour._chasingSpeed": 0}})");
  auto& ally = Get<MeleeAllyBehaviour>("Melee");
  engine::GameObject& body = ally.gameObject();  // outlives the ally's behaviour, destroyed as it rises
  auto& crab = Get<HeadCrabBehaviour>("Crab");
  int crabDeaths = 0;
  crab.Stats()->OnDiedCB.Add([&](EntityStats&) { ++crabDeaths; });
  ASSERT_TRUE(StepUntil([&] { return crab.IsAttched(); }, 8.0f));
  const float attachedAt = Now();
  // A copy, taken while the ally's behaviour still exists; after the rise `ally` refers to a
  // destroyed component, and only `body` may be used.
  const engine::Vector3 fellAt = ally.transform().Position();
  EXPECT_TRUE(ally.Stats()->IsDead());
  EXPECT_EQ(crab.transform().Parent(), ally.Head());
  EXPECT_TRUE(crab.Stats()->IsDead()) << "an attached crab counts as killed at once";
  EXPECT_EQ(crabDeaths, 1);
  // The crab counts as dead although it keeps its health, so the next check compares with this
  // value and not with zero.
  const float crabHealth = crab.Stats()->CurrentHealth();
  crab.TakeDamage(AttackInfo(50, player, false));
  EXPECT_EQ(crab.Stats()->CurrentHealth(), crabHealth) << "hits on an attached crab are ignored";

  engine::GameObject* risen = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        // The risen monster is a new object, known only by its name, so it is looked up again
        // after each frame until it appears.
        risen = World().Find("Roach");
        return risen != nullptr;
      },
      3.0f));
  // Both times are read on whole frames, so their difference can miss the delay by about a frame;
  // the half frame more absorbs rounding.
  EXPECT_NEAR(Now() - attachedAt, HeadCrabBehaviour::RiseDelay, Frame * 1.5f);
  EXPECT_LT(engine::Distance(risen->transform().Position(), fellAt), 0.1f);
  const EntityStats* monster = risen->GetComponent<EntityStats>();
  EXPECT_EQ(monster->CurrentHealth(), 750.0f);
  EXPECT_EQ(monster->Type(), EntityType::Enemy);
  EXPECT_EQ(risen->Layer(), GameConstants::EnemyLayerIndex);
  EXPECT_TRUE(risen->GetComponent<EnemyBehaviour>()->IgnoreCriticalDamage);
  EXPECT_FALSE(body.ActiveSelf()) << "the risen body takes the ally's place";
  EXPECT_EQ(body.GetComponent<MeleeAllyBehaviour>(), nullptr);
  EXPECT_FALSE(crab.Enabled());
  EXPECT_EQ(crab.gameObject().Layer(), 0);
}

}  // namespace
}  // namespace ally_testing
