// The cork: a strike every second, whether or not anyone is near, into the cone in front of it.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/EntityStats.h"
#include "game/enemies/CorkBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

// The shipped cork with the default rhythm, cone and reach, 1 point a strike, facing +z at the
// origin and stretched along its Z axis by `depth`.
std::string Cork(float depth) {
  return R"({"template": "templates/enemies/cork.json", "name": "Cork", "scale": [1, 1, )" + std::to_string(depth) +
         R"(], "overrides": {"CorkBehaviour._attackRadius": 1, "CorkBehaviour._damage": 1}})";
}

struct Stand {
  const char* name;
  Vector3 at;
  bool hit;
};

class CorkTest : public RoachFixture {};

TEST_F(CorkTest, StrikesOnceASecondIntoANinetyDegreeConeOfItsScaledReach) {
  const Stand stands[] = {
      {"Ahead", {0, 0, 0.8f}, true},
      {"Ahead aside", {0.5f, 0, 0.75f}, true},  // 34 degrees off the axis
      {"Beside", {0.9f, 0, 0}, false},          // 90 degrees
      {"Behind", {0, 0, -0.9f}, false},
      {"Beyond the reach", {0, 0, 1.9f}, false},  // its capsule starts 1.5 m out
  };
  std::string objects = Cork(1);
  for (const Stand& stand : stands) objects += "," + Human(stand.name, stand.at);
  Load(objects);
  auto& cork = Get<CorkBehaviour>("Cork");
  int strikes = 0;
  cork.OnAttackStarted.Add([&] { ++strikes; });

  content.world.StepSeconds(3.5f);
  EXPECT_EQ(strikes, 3) << "at 1, 2 and 3 s";
  for (const Stand& stand : stands) {
    EXPECT_EQ(100000.0f - Get<EntityStats>(stand.name).CurrentHealth(), stand.hit ? 3.0f : 0.0f) << stand.name;
  }
}

TEST_F(CorkTest, ItsReachGrowsWithItsZScale) {
  Load(Cork(2) + "," + Human("Far ahead", {0, 0, 1.9f}));
  EXPECT_FLOAT_EQ(Get<CorkBehaviour>("Cork").StrikeReach(), 2.0f);
  content.world.StepSeconds(1.5f);
  EXPECT_EQ(100000.0f - Get<EntityStats>("Far ahead").CurrentHealth(), 1.0f);
}

}  // namespace
}  // namespace roach_testing
