/*
 * Checks that each event which should end the low-health heartbeat does so, and that the sound of
 * a victory or a defeat is still heard. BuildLevel makes a level with its manager, player and
 * sounds and sets the heartbeat going. The test then triggers one event, steps a frame and looks
 * at both the audio source and the clip names that ClipLog collected in `started`.
 */
#include "game/audio/AudioLevelActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/actors/EntityStats.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"
#include "tests/game/audio/ClipLog.h"

namespace {

// A level with its manager, the player and the level's sounds, the heartbeat running.
class AudioLevelActionsTest : public GameStateTest {
 protected:
  void BuildLevel(leveltest::LevelScene& level) {
    for (const char* sound : {"victory", "lose", "heartBeat"}) {
      const std::string name = sound;
      level.content.Write("sounds/" + name + "_clip.json", R"({"type": "AudioClip", "name": ")" + name + R"(", "length": 2})");
      // Only the heartbeat loops. Without that its 2 s clip could run out by itself, and a stopped
      // source would no longer prove that the event stopped it.
      const std::string loop = name == "heartBeat" ? R"(, "Loop": true)" : "";
      level.content.Write("sounds/" + name + ".json", R"({"type": "AudioData", "Sound": "sounds/)" + name + R"(_clip.json")" + loop + "}");
    }
    engine::AudioSystem::Of(level.world()).SetOutput(std::make_unique<audiotest::ClipLog>(started));
    level.Build(std::string(R"({ "name": "Level manager", "components": [ { "type": "LevelManager" } ] }, )") +
                leveltest::PlayerObject + R"(, { "name": "Level sounds", "components": [ { "type": "AudioSource" },
      { "type": "AudioLevelActions", "_victorySound": "sounds/victory.json", "_loseSound": "sounds/lose.json",
        "_heartBeat": "sounds/heartBeat.json" } ] })");
    // The first step lets the components start before HandleHit is called, and the second gives
    // the audio system a frame in which to start the heartbeat.
    level.Step();
    level.Get<AudioLevelActions>("Level sounds").HandleHit();
    level.Step();
  }

  std::vector<std::string> started;
};

TEST_F(AudioLevelActionsTest, TheHeartbeatStopsOnFullOrResetHealthDeathAndTheEndOfTheRun) {
  const struct {
    const char* event;
    std::function<void(leveltest::LevelScene&)> action;
    std::vector<std::string> sounds;  // started after the heartbeat
  } cases[] = {
      {"health shown full", [](auto& level) { level.template Get<AudioLevelActions>("Level sounds").StopHeartbeat(); }, {}},
      {"health reset", [](auto& level) { level.template Get<EntityStats>("Player").ResetHealth(); }, {}},
      {"player dies", [](auto& level) { leveltest::LevelScene::Kill(level.Named("Player")); }, {}},
      {"victory", [](auto& level) { level.template Get<LevelManager>("Level manager").ComplateLevel(); }, {"victory"}},
      {"defeat", [](auto& level) { level.template Get<LevelManager>("Level manager").FailLevel(); }, {"lose"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    // The game manager's state is static and would carry over from the case before, so it is reset
    // before each new level is built.
    GameManager::Reset();
    started.clear();
    leveltest::LevelScene level;
    BuildLevel(level);
    const engine::AudioSource& source = level.Get<engine::AudioSource>("Level sounds");
    ASSERT_TRUE(source.IsPlaying());
    // These checks guard the starting point: if the heartbeat had never begun, the later
    // expectation that it is silent would pass for no reason.
    ASSERT_EQ(started, std::vector<std::string>{"heartBeat"});
    ASSERT_TRUE(source.Loop());

    started.clear();
    c.action(level);
    level.Step();
    EXPECT_FALSE(source.IsPlaying()) << "the heartbeat stopped";
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_EQ(started, c.sounds);
    // The count is 0 for the first three cases and 1 for victory and defeat. The closing sound has
    // to be a one-shot, because clearing the source's clip to end the heartbeat would cut off a
    // sound played as that clip.
    EXPECT_EQ(source.OneShotCount(), c.sounds.size()) << "the end of the run's sound plays on";
  }
}

}  // namespace
