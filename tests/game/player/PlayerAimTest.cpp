// Target choice through real ray casts, one attack end to end, the damage of one attack and the
// critical roll, and the bonus weapon lend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "game/actors/HumanBehaviour.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/allies/RangerAllyBehaviour.h"
#include "game/player/PlayerWeaponChanger.h"
#include "game/weapons/WeaponData.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Vector3;

namespace {

class PlayerAimTest : public PlayerFixture {
 protected:
  // Places the actor and lets physics see it there.
  void Place(EntityBehaviour& actor, const Vector3& feet) {
    actor.TeleportTo(feet);
    Step(2);
  }

  // The target the player picks in a fresh search.
  EntityBehaviour* Pick() {
    // Without the reset the player could keep the target of an earlier search. The result is null
    // when the search finds nobody.
    player->ResetTarget();
    Step();
    return player->Target();
  }
};

TEST_F(PlayerAimTest, TheNearestEnemyInSightIsPickedAndWallsAndTheSightRangeHideEnemies) {
  SpawnPlayer();
  Hold("Eye");
  // Seen from the origin this enemy is 10 m away and the open one about 12.5 m, the root of 36 +
  // 121. Distance alone would pick this one, so the result depends on the wall.
  MakeActor("hidden", {0, 0, 10});
  AddBox("wall", {0, 1, 7}, {3, 2, 0.3f});
  EntityBehaviour& open = MakeActor("open", {6, 0, 11});
  Step(2);
  EXPECT_EQ(aim->GetTarget(GameConstants::EnemyMask(), 15), &open) << "the nearer enemy is behind the wall";
  EXPECT_EQ(Pick(), &open);

  // At 19 m straight ahead the enemy is both beyond the radius of 15 and behind the wall. The
  // search with radius 30 below removes the first reason and leaves the second.
  Place(open, {0, 0, 19});
  EXPECT_EQ(aim->GetTarget(GameConstants::EnemyMask(), 15), nullptr) << "out of the vision radius";
  Hold("Far");
  EXPECT_EQ(aim->GetTarget(GameConstants::EnemyMask(), 30), nullptr) << "19 m, but behind the wall";
  // The distance is the root of 64 + 289, about 18.8. The line to it passes the wall's depth, z =
  // 7, at x = -3.3 and so clears it to the side.
  Place(open, {-8, 0, 17});
  EXPECT_EQ(Pick(), &open) << "18.8 m in the open";
  Place(open, {-8, 0, 24});
  EXPECT_EQ(aim->GetTarget(GameConstants::EnemyMask(), 30), nullptr) << "25 m: the sight ray stops at 20";
  EXPECT_EQ(Pick(), nullptr);
}

TEST_F(PlayerAimTest, TheNearerOfAnEnemyAndABreakableWinsAndAHigherPriorityWinsAtAnyDistance) {
  SpawnPlayer();
  Hold("Eye");
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 4});
  EntityBehaviour& chest = MakeActor("chest", {0, 0, -3}, 50, 14, EntityType::Destroyable);
  ASSERT_EQ(chest.gameObject().Layer(), engine::LayerMask::NameToLayer("Destroyable"));
  Step(2);
  struct Case {
    Vector3 enemyAt;
    Vector3 chestAt;
    int enemyPriority;
    int chestPriority;
    EntityBehaviour* picked;
    const char* what;
  };
  // Priority is compared first and distance only breaks a draw. In the fourth row the chest wins
  // from 4.5 m against an enemy at 2 m, and in the last the enemy wins from 12 m against a chest
  // at 1 m.
  const Case cases[] = {
      {{0, 0, 4}, {0, 0, -3}, 1, 1, &chest, "equal priority: the nearer"},
      {{0, 0, 2}, {0, 0, -3}, 1, 1, &enemy, "equal priority: the nearer"},
      {{3, 0, 0}, {-3, 0, 0}, 1, 1, &enemy, "a tie goes to the enemy"},
      {{0, 0, 2}, {0, 0, -4.5f}, 1, 2, &chest, "the higher priority, though farther"},
      {{0, 0, 12}, {0, 0, -1}, 3, 1, &enemy, "the higher priority, though farther"},
  };
  for (const Case& c : cases) {
    enemy.SetPriority(c.enemyPriority);
    chest.SetPriority(c.chestPriority);
    // Moved without a step of its own: the steps inside Place, one line down, bring physics up to
    // date for both actors.
    enemy.TeleportTo(c.enemyAt);
    Place(chest, c.chestAt);
    EXPECT_EQ(Pick(), c.picked) << c.what;
  }
}

// Times of the steps of the player's attacks, in world seconds.
struct AttackLog {
  // Each list gets one entry per attack, so index i means the same attack in all of them.
  std::vector<float> started, preShots, animations, damage;
  std::vector<int> attackNumbers;
};

// One attack takes 0.6 s from start to damage: 0.2 s of aiming, 0.1 s from the pre-shot to the
// animation and 0.3 s to the damage. The fire delay of 0.5 s follows, so attacks start about 1.1 s
// apart. The cap on frames in the loop makes a stalled attack fail the test rather than hang it.
TEST_F(PlayerAimTest, OneAttackRunsAimingPausePreShotAnimationAndDamageThenWaitsForTheFireDelay) {
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 6});
  SpawnPlayer();
  WeaponObject& gun = Weapon("Gun");
  AttackLog log;
  gun.OnPreShoot.Add([&] {
    log.preShots.push_back(Now());
    EXPECT_EQ(gun.ShootResult.HittedObject.Get(), &enemy);
    EXPECT_EQ(gun.ShootResult.StartPoint, gun.ShootPoint().Position());
    const Vector3 feet = enemy.transform().Position();
    EXPECT_EQ(gun.ShootResult.EndPoint, Vector3(feet.x, feet.y + ActorHeight * 0.5f, feet.z))
        << "aimed at the middle of the target's body, clear of the floor";
  });
  enemy.Stats()->OnDamageTaken.Add([&] { log.damage.push_back(Now()); });
  std::vector<EntityBehaviour*> completed;
  aim->OnAttackComplated.Add([&](EntityBehaviour& actor) { completed.push_back(&actor); });

  bool attacking = false;
  for (int frame = 0; frame < 240 && log.damage.size() < 3; ++frame) {
    Step();
    // The two flags have opposite senses, so they are equal just when the state has changed. While
    // idle, false meets true and nothing happens; once an attack begins, false meets false and the
    // start is logged. The end flips the flag back without an entry.
    if (attacking == aim->AttackFinished()) {
      attacking = !attacking;
      if (attacking) log.started.push_back(Now());
    }
    // Consuming clears the trigger, so one shot is logged once. The attack number is read in the
    // same frame, before a later attack can change it.
    if (animator->ConsumeTrigger("Shoot")) {
      log.animations.push_back(Now());
      log.attackNumbers.push_back(static_cast<int>(animator->GetFloat("AttackNumber")));
    }
  }
  ASSERT_EQ(log.damage.size(), 3u);
  ASSERT_EQ(log.started.size(), 3u);
  const float frame = engine::testing::TestWorld::FrameSeconds + 1e-4f;
  // A wait ends in the routines' pass, after the aim's update: an attack starts a frame after the
  // fire delay is over.
  EXPECT_NEAR(log.started[0], engine::testing::TestWorld::FrameSeconds + 0.5f, 2 * frame)
      << "the fire delay of the equip in the first frame";
  for (std::size_t i = 0; i < 3; ++i) {
    // Every attack starts with the aiming pause: the target is kept through the attack's frames,
    // which run no search.
    EXPECT_NEAR(log.preShots[i] - log.started[i], 0.2f, frame) << i;
    EXPECT_NEAR(log.animations[i] - log.preShots[i], 0.1f, frame) << i;
    EXPECT_NEAR(log.damage[i] - log.animations[i], 0.3f, frame) << i;
  }
  EXPECT_NEAR(log.started[1] - log.damage[0], 0.5f, 2 * frame) << "the fire delay starts at the damage";
  EXPECT_EQ(log.attackNumbers, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(enemy.Stats()->CurrentHealth(), 40.0f) << "20 a hit, no critical above 30% health";
  EXPECT_EQ(completed, (std::vector<EntityBehaviour*>{&enemy, &enemy, &enemy}));
}

TEST_F(PlayerAimTest, AStartTargetDestroyedDuringTheAimingPauseEndsTheAttackWithThePause) {
  EntityBehaviour& first = MakeActor("first", {0, 0, 5});
  SpawnPlayer();
  int preShots = 0;
  Weapon("Gun").OnPreShoot.Add([&] { ++preShots; });
  while (aim->AttackFinished()) Step();
  // The attack has just begun, so this falls inside its 0.2 s aiming pause. The two waits that
  // follow look at 0.1 s, still within the pause, and at 0.22 s, just past it.
  world().Destroy(first.gameObject());
  StepSeconds(0.1f);
  EXPECT_FALSE(aim->AttackFinished()) << "the pause runs on";
  StepSeconds(0.12f);
  EXPECT_TRUE(aim->AttackFinished()) << "then the attack ends: nothing is left to aim at";
  EXPECT_EQ(preShots, 0);
  EXPECT_FALSE(animator->ConsumeTrigger("Shoot"));

  EntityBehaviour& second = MakeActor("second", {0, 0, 7});
  StepSeconds(1.0f);
  EXPECT_LT(second.Stats()->CurrentHealth(), 100.0f) << "the next target is attacked as usual";
}

TEST_F(PlayerAimTest, ABatSwingWhoseTargetChangedDealsNoDamage) {
  // 1.5 m away, against about 1.56 m for the second enemy, so the player picks this one. The
  // assertion on the target below depends on that small gap.
  EntityBehaviour& first = MakeActor("first", {0, 0, 1.5f});
  EntityBehaviour& second = MakeActor("second", {1.2f, 0, 1});
  SpawnPlayer();
  shooting->SetWeapon(Weapon("Bat"), *player);
  while (aim->AttackFinished()) Step();
  ASSERT_EQ(player->Target(), &first);
  // Switched in the middle of the swing. The blow is dropped rather than passed on to the new
  // target, which is why both enemies keep full health.
  player->SetTarget(&second);
  while (!aim->AttackFinished()) Step();
  EXPECT_EQ(first.Stats()->CurrentHealth(), 100.0f);
  EXPECT_EQ(second.Stats()->CurrentHealth(), 100.0f);
}

// A test weapon that reaches the actors it is given, as the piercing weapons do.
class ListWeapon : public WeaponObject {
 public:
  // The template sets "_data", a field this class does not describe itself; it comes in through
  // the base.
  static void Describe(engine::TypeBuilder<ListWeapon>& type) { type.Base<WeaponObject>(); }
  bool GetEnemiesToDamage(const Vector3& start, const Vector3& direction, std::uint32_t /*mask*/,
                          ::ShootResult& result, std::vector<EntityBehaviour*>& enemies) override {
    // The type is written with :: because WeaponObject has a member of the same name, which would
    // hide it here. The mask and any range are ignored: whoever is in reach counts as hit, and an
    // empty list reports a miss.
    result = ::ShootResult(start, direction, start, nullptr);
    enemies = reach;
    return !reach.empty();
  }
  // Set by the test and not owned. The order matters, since an actor's place in the list decides
  // its share of the damage.
  std::vector<EntityBehaviour*> reach;
};

class PlayerDamageTest : public PlayerAimTest {
 protected:
  PlayerDamageTest() {
    content.registry.Add<ListWeapon>("ListWeapon");
    // The damage of 2000 is well above the cap of 999, so capped and uncapped hits are easy to
    // tell apart. The critical chance of 0 keeps critical hits out of the sums.
    WriteWeapon("list", "Tesla", "Pistol",
                R"("_damage": 2000, "_fireRate": 0.1, "_attackRadius": 10, "_visionRadius": 15, "_critChance": 0)");
  }

  ListWeapon& SpawnWithListWeapon() {
    engine::GameObject& held = Spawn("templates/list.json", R"({"name": "List", "components": [
      {"type": "ListWeapon", "_data": "assets/weapons/list.json"}]})");
    SpawnPlayer();
    held.transform().SetParent(aim->WeaponHandler(), false);
    auto& weapon = *held.GetComponent<ListWeapon>();
    shooting->SetWeapon(weapon, *player);
    return weapon;
  }
};

TEST_F(PlayerDamageTest, TheKthActorReachedTakesItsShareCappedAt999AndTheSameSideIsSkipped) {
  EntityBehaviour& target = MakeActor("target", {0, 0, 5}, 5000);
  EntityBehaviour& second = MakeActor("second", {1, 0, 7}, 5000);
  EntityBehaviour& friendly = MakeActor("friendly", {-1, 0, 7}, 5000, GameConstants::AllyLayerIndex, EntityType::Player);
  EntityBehaviour& fourth = MakeActor("fourth", {0, 0, 9}, 5000);
  ListWeapon& weapon = SpawnWithListWeapon();
  // The first actor takes the full 2000, the second 2000 / 1.5 = 1333, and both are cut to 999.
  // The friendly one takes nothing but still uses up its place, so the last is divided by 4.5 and
  // loses about 444. If skipped actors were not counted, it would lose more.
  weapon.reach = {&target, &second, &friendly, &fourth};
  std::vector<EntityBehaviour*> completed;
  aim->OnAttackComplated.Add([&](EntityBehaviour& actor) { completed.push_back(&actor); });
  while (completed.empty()) Step();

  EXPECT_FLOAT_EQ(target.Stats()->CurrentHealth(), 5000 - 999) << "2000 capped at 999";
  EXPECT_FLOAT_EQ(second.Stats()->CurrentHealth(), 5000 - 999) << "2000 / 1.5, capped";
  EXPECT_FLOAT_EQ(friendly.Stats()->CurrentHealth(), 5000) << "the player's side is skipped";
  EXPECT_FLOAT_EQ(fourth.Stats()->CurrentHealth(), 5000 - 2000 / 4.5f) << "still counted: the fourth's share";
  EXPECT_EQ(completed, (std::vector<EntityBehaviour*>{&target, &second, &fourth}));
}

TEST_F(PlayerDamageTest, AShotThatReachesNobodyStillHurtsATargetWithinOneMetre) {
  EntityBehaviour& close = MakeActor("close", {0, 0, 1.3f}, 5000);
  // The returned weapon is not needed: its reach stays empty, so every shot misses and only the
  // contact fallback can do damage.
  SpawnWithListWeapon();
  while (aim->AttackFinished()) Step();
  while (!aim->AttackFinished()) Step();
  EXPECT_FLOAT_EQ(close.Stats()->CurrentHealth(), 3000) << "the contact fallback has no 999 cap";
  EXPECT_FALSE(close.Stats()->LastAttack().IsCritical());
}

TEST_F(PlayerDamageTest, TheCriticalRollFavoursWoundedEnemiesAndGrowsWithDeadAllies) {
  // Stats() returns a pointer, and [0] turns it into a reference. The allies are made before the
  // player is spawned, so they are there when the aim counts them.
  EntityStats& meleeAlly = MakeActor<MeleeAllyBehaviour>("melee ally", {3, 0, -3}, 50, GameConstants::AllyLayerIndex,
                                                          EntityType::Player).Stats()[0];
  EntityStats& rangedAlly = MakeActor<RangerAllyBehaviour>("ranged ally", {-3, 0, -3}, 50,
                                                           GameConstants::AllyLayerIndex, EntityType::Player).Stats()[0];
  // A human of the player's side that is no ally does not count.
  EntityStats& bystander = MakeActor<HumanBehaviour>("bystander", {0, 0, -4}, 50, GameConstants::AllyLayerIndex,
                                                      EntityType::Player).Stats()[0];
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 30}, 100);
  SpawnPlayer();

  struct Case {
    float health;
    int deadAllies;
    float scale;  // of the uniform draw from 0 to 100; 0 for "always 100"
  };
  // A lower result makes a critical hit more likely. Above 30 health the result is a fixed 100.
  // From 30 down the draw is scaled by (health - 0.1) / 29.9, which is 1 at 30 and about 0.83 at
  // 25. At 10 that formula would give 0.33, but 0.5 is expected, and two dead allies divide it by
  // 3.
  const Case cases[] = {
      {100, 0, 0}, {31, 0, 0}, {30, 0, 1}, {25, 0, (25 - 0.1f) / (30 - 0.1f)}, {10, 0, 0.5f}, {10, 2, 0.5f / 3},
  };
  for (const Case& c : cases) {
    // Runs for the one row that needs dead allies, after the others have been checked with none.
    // Three humans die here and the count must be 2.
    if (c.deadAllies == 2 && aim->DeadAllyCount() == 0) {
      bystander.TakeDamage(AttackInfo(100, nullptr, false));
      meleeAlly.TakeDamage(AttackInfo(100, nullptr, false));
      rangedAlly.TakeDamage(AttackInfo(100, nullptr, false));
      ASSERT_EQ(aim->DeadAllyCount(), 2) << "the allies present before the first frame are counted";
    }
    enemy.Stats()->ResetHealth();
    enemy.Stats()->TakeDamage(AttackInfo(100 - c.health, nullptr, false));
    // The same seed is set twice: first to learn the draw, then to make GetCritChance receive that
    // same number. Without the second call it would get the next one in the sequence.
    engine::Random::InitState(77);
    const float draw = engine::Random::Range(0.0f, 100.0f);
    engine::Random::InitState(77);
    EXPECT_NEAR(aim->GetCritChance(enemy), c.scale == 0 ? 100 : draw * c.scale, 1e-3f) << c.health;
  }
}

TEST_F(PlayerDamageTest, AWoundedEnemyTakesACriticalHit) {
  WriteWeapon("sure", "Minigun", "Minigun", R"("_damage": 5, "_attackRadius": 10, "_visionRadius": 15, "_critChance": 67)");
  engine::GameObject& held = Spawn("templates/sure.json", R"({"name": "Sure", "components": [
      {"type": "WeaponObject", "_data": "assets/weapons/sure.json"}]})");
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 5}, 100);
  // Leaves 20 health, where the roll stays below about 66.6 and so always under the weapon's 67.
  // This damage comes before the hit counter is attached and is not counted. The shot's base
  // damage is 5, so a kill in one hit also shows the critical bonus.
  enemy.TakeDamage(AttackInfo(80, nullptr, false));
  SpawnPlayer();
  held.transform().SetParent(aim->WeaponHandler(), false);
  shooting->SetWeapon(*held.GetComponent<WeaponObject>(), *player);
  int hits = 0;
  enemy.Stats()->OnDamageTaken.Add([&] { ++hits; });
  StepSeconds(0.6f);  // the gun's fire delay from the spawn still runs
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(enemy.Stats()->IsDead()) << "the first hit: a roll of at most 100 x (20 - 0.1) / (30 - 0.1) against 67";
  EXPECT_TRUE(enemy.Stats()->LastAttack().IsCritical());
}

TEST_F(PlayerAimTest, EachBonusLendGivesBackTheWeaponHeldWhenItBegan) {
  SpawnPlayer();
  WeaponObject& gun = Weapon("Gun");
  WeaponObject& bat = Weapon("Bat");
  WeaponObject& far = Weapon("Far");
  std::vector<std::pair<WeaponObject*, float>> lends;
  aim->OnBonusEquiped.Add([&](WeaponObject& weapon, float time) { lends.emplace_back(&weapon, time); });

  // Each lend runs on its own clock. The first covers 0 to 2 s and began with the gun; the second
  // covers 1 to 3 s and began with the bat. The checks fall at 2.1 s, when the gun is back
  // although the second lend still runs, and at 3.1 s, when the bat returns.
  aim->SetBonusWeapon(bat, 2);
  EXPECT_EQ(shooting->Weapon(), &bat);
  EXPECT_TRUE(bat.gameObject().ActiveSelf());
  EXPECT_FALSE(gun.gameObject().ActiveSelf());
  EXPECT_EQ(bat.transform().Parent(), aim->WeaponHandler());
  EXPECT_EQ(bat.transform().LocalPosition(), Vector3(0.0f));
  EXPECT_EQ(animator->GetFloat("WeaponType"), 2.0f);
  EXPECT_TRUE(animator->GetBool("IsMelee"));

  StepSeconds(1);
  aim->SetBonusWeapon(far, 2);
  StepSeconds(1.1f);
  EXPECT_EQ(shooting->Weapon(), &gun) << "the first lend is over: the gun it began with";
  EXPECT_FALSE(animator->GetBool("IsMelee"));
  StepSeconds(1);
  EXPECT_EQ(shooting->Weapon(), &bat) << "the second is over: the bat it began with, for good";
  StepSeconds(3);
  EXPECT_EQ(shooting->Weapon(), &bat);
  EXPECT_EQ(lends, (std::vector<std::pair<WeaponObject*, float>>{{&bat, 2.0f}, {&far, 2.0f}}));
}

}  // namespace
