/*
 * Checks how EntityStats turns hits, heals, resets and the change into a monster into health
 * values and events. The fixture logs the damage, death, heal and reset events as strings in the
 * order they fire, and tests clear the log before the part they judge. Death starts a delayed
 * switch-off, so tests step the world to see it happen or to see that it was cancelled.
 * ImmortalPlayerStats gets a separate test with its own world and counters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/EntityStats.h"
#include "game/actors/ImmortalPlayerStats.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class EntityStatsTest : public ::testing::Test {
 protected:
  EntityStats& MakeStats(float maxHealth, float disableTime = 0.5f) {
    GameObject& object = world.Create("actor");
    object.SetActive(false);
    EntityStats& stats = object.AddComponent<EntityStats>();
    stats.SetMaxHealth(maxHealth);
    stats.SetDisableTime(disableTime);
    object.SetActive(true);
    // Subscribed after activation, so anything raised while the object switches on stays out of
    // the log.
    stats.OnDamageTaken.Add([this] { events.push_back("damage"); });
    stats.OnCritDamageTaken.Add([this] { events.push_back("crit"); });
    stats.OnDied.Add([this] { events.push_back("died"); });
    stats.OnDiedCB.Add([this](EntityStats&) { events.push_back("diedCB"); });
    stats.OnHealed.Add([this] { events.push_back("healed"); });
    stats.OnHealthReseted.Add([this] { events.push_back("reset"); });
    return stats;
  }

  // Declared before the world and so destroyed after it; the handlers held by actors in that world
  // write here.
  std::vector<std::string> events;
  engine::testing::TestWorld world;
};

TEST_F(EntityStatsTest, DamageTable) {
  struct Case {
    float maxHealth;
    AttackInfo attack;
    float health;
    std::vector<std::string> events;
  };
  // The critical flag sets the amount, not the "crit" event: 2000 - 999 = 1001 whether the attack
  // carries 5 or 0. "crit" appears only in the two fatal rows, whose attacks aren't critical.
  const Case cases[] = {
      {2000, AttackInfo(5, nullptr, true), 1001, {"damage"}},                      // critical: 999, not "crit"
      {2000, AttackInfo(2000, nullptr, false), 0, {"damage", "crit", "died", "diedCB"}},
      {2000, AttackInfo(0, nullptr, true), 1001, {"damage"}},                      // 0 damage still costs 999
      {10, AttackInfo(10, nullptr, false), 0, {"damage", "crit", "died", "diedCB"}},  // exactly 0 kills
      {10, AttackInfo(-5, nullptr, false), 15, {"damage"}},                        // no clamp either way
  };
  for (const Case& c : cases) {
    events.clear();
    EntityStats& stats = MakeStats(c.maxHealth);
    stats.TakeDamage(c.attack);
    EXPECT_EQ(stats.CurrentHealth(), c.health) << c.maxHealth << "/" << c.attack.Damage();
    EXPECT_EQ(events, c.events);
    // The stored attack keeps the damage it was given, for example 5 where 999 was taken off.
    EXPECT_EQ(stats.LastAttack().Damage(), c.attack.Damage());
  }
}

TEST_F(EntityStatsTest, DeadActorsIgnoreHitsAndSwitchOffAfterTheDelay) {
  EntityStats& stats = MakeStats(10, 0.5f);
  stats.TakeDamage(AttackInfo(20, nullptr, false));
  events.clear();
  stats.TakeDamage(AttackInfo(20, nullptr, false));
  stats.Heal(5);
  EXPECT_TRUE(events.empty());
  // 10 - 20 = -10. A second hit would have made it -30 and the heal would have added 5, so this
  // value shows that both were ignored.
  EXPECT_EQ(stats.CurrentHealth(), -10.0f);

  // 0.4 s and then 0.6 s in total lie on either side of the 0.5 s delay, with room for frame
  // rounding.
  world.StepSeconds(0.4f);
  EXPECT_TRUE(stats.gameObject().ActiveSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(stats.gameObject().ActiveSelf());
}

TEST_F(EntityStatsTest, ResetHealthDuringTheSwitchOffDelayKeepsTheObjectOn) {
  EntityStats& stats = MakeStats(10, 0.5f);
  stats.TakeDamage(AttackInfo(20, nullptr, false));
  world.StepSeconds(0.2f);
  stats.ResetHealth();
  // Runs to 1.2 s after the death, well past the moment the switch-off was due.
  world.StepSeconds(1.0f);
  EXPECT_TRUE(stats.gameObject().ActiveSelf());
  EXPECT_EQ(stats.CurrentHealth(), 10.0f);
  EXPECT_FALSE(stats.IsDead());
}

TEST_F(EntityStatsTest, HealClampsAndFiresOnlyWhenItChangesSomething) {
  EntityStats& stats = MakeStats(50);
  stats.Heal(10);
  EXPECT_TRUE(events.empty()) << "full health: nothing";
  stats.TakeDamage(AttackInfo(40, nullptr, false));
  events.clear();
  // 10 health is left here; 1010 would exceed the maximum, so it stops at 50 and still fires a
  // single event.
  stats.Heal(1000);
  EXPECT_EQ(stats.CurrentHealth(), 50.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"healed"}));
}

TEST_F(EntityStatsTest, BecomeMonsterTurnsTheActorIntoAnEnemy) {
  EntityStats& stats = MakeStats(100, 0.5f);
  // Leaves the actor dead at -100 with the switch-off pending, so the change has to undo both.
  stats.TakeDamage(AttackInfo(200, nullptr, false));
  int monsters = 0;
  stats.OnBecameMonster.Add([&] { ++monsters; });
  stats.BecomeMonster();
  world.StepSeconds(1.0f);
  EXPECT_EQ(monsters, 1);
  // The 750 replaces the old maximum of 100 as well as the negative health.
  EXPECT_EQ(stats.CurrentHealth(), 750.0f);
  EXPECT_EQ(stats.MaxHealth(), 750.0f);
  EXPECT_EQ(stats.Type(), EntityType::Enemy);
  EXPECT_EQ(stats.gameObject().Layer(), 9);
  EXPECT_TRUE(stats.gameObject().ActiveSelf()) << "the pending switch-off was cancelled";
}

TEST(ImmortalPlayerStatsTest, EveryHitCostsOnePointUntilOneIsLeft) {
  engine::testing::TestWorld world;
  GameObject& object = world.Create("player");
  object.SetActive(false);
  ImmortalPlayerStats& stats = object.AddComponent<ImmortalPlayerStats>();
  stats.SetMaxHealth(3);
  object.SetActive(true);
  int hits = 0;
  int deaths = 0;
  stats.OnDamageTaken.Add([&] { ++hits; });
  stats.OnDied.Add([&] { ++deaths; });
  std::vector<float> health;
  // Health goes 3, 2, 1 and then stays at 1. The amount doesn't matter: 0.1 costs a full point,
  // and 1000 can't take the last one.
  for (const AttackInfo& attack : {AttackInfo(500, nullptr, true), AttackInfo(0.1f, nullptr, false),
                                   AttackInfo(1000, nullptr, false), AttackInfo(3, nullptr, true)}) {
    stats.TakeDamage(attack);
    health.push_back(stats.CurrentHealth());
  }
  EXPECT_EQ(health, (std::vector<float>{2, 1, 1, 1}));
  // The two hits at the last point change no health but still raise the damage event.
  EXPECT_EQ(hits, 4);
  EXPECT_EQ(deaths, 0);
  // The last attack passed in was critical, so the stored one is not simply the attack as given.
  EXPECT_FALSE(stats.LastAttack().IsCritical());
}

}  // namespace
