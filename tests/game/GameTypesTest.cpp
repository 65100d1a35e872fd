/*
 * Registers the engine's types and then the game's in one registry, and fails if that logs a line,
 * if the registry's own check reports an error, or if one of the listed content names cannot be
 * found.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"

namespace {

TEST(GameTypes, EveryRegistrationIsCompleteAndReachesTheActorsContentNames) {
  engine::LogCapture log;
  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  RegisterGameTypes(registry);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;  // taken names, missing bases
  engine::ContentErrors errors;
  registry.Check(errors);
  EXPECT_TRUE(errors.Empty()) << errors.ToString();

  for (const char* component : {"TestRoachBehaviour", "TeenRoachBehaviour", "AlphaRoach", "HumanBehaviour",
                                "EnemyBehaviour", "PlayerBehaviour", "PlayerAimBehaviour", "LevelManager"}) {
    const engine::TypeInfo* type = registry.Find(component);
    ASSERT_NE(type, nullptr) << component;
    EXPECT_NE(type->createComponent, nullptr) << component;
  }
  // States need only be known by name; createComponent is asked of the components above.
  for (const char* state : {"RoachIdleState", "TeenRoachChasingState", "AlphaRamState", "AlphaRetreatingState"}) {
    EXPECT_NE(registry.Find(state), nullptr) << state;
  }
}

}  // namespace
