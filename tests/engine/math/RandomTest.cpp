/*
 * Checks the range bounds of the random generator and that seeding it again replays the same
 * sequence.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(RandomTest, BoundsAndReplay) {
  Random::InitState(7);
  std::set<int> seen;
  bool floatsInRange = true;
  // With three values and 2000 draws, missing one by chance is practically impossible, and the
  // fixed seed makes each run alike.
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(0, 3);
    seen.insert(value);
    const float f = Random::Range(-1.0f, 1.0f);
    floatsInRange = floatsInRange && f >= -1.0f && f <= 1.0f;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "the upper bound of an int range is excluded";
  EXPECT_TRUE(floatsInRange);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);

  Random::InitState(99);
  const float a = Random::Value();
  const int b = Random::Range(0, 1000);
  Random::InitState(99);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace engine
