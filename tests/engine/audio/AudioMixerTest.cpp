// The audio mixer: exposed parameters, snapshot transitions and group volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/RecordingOutput.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

std::shared_ptr<const AudioMixerDescription> GameMixer() {
  auto mixer = std::make_shared<AudioMixerDescription>();
  mixer->name = "Game";
  mixer->groups = {{"Master", "", "MasterVolume"}, {"Music", "Master", "MusicVolume"}, {"FX", "Master", "FXVolume"}};
  mixer->parameters = {{"MasterVolume", 0.0f}, {"MusicVolume", 0.0f}, {"FXVolume", 0.0f}};
  mixer->snapshots = {{"Calm", {{"MusicVolume", -20.0f}}}, {"Action", {{"MusicVolume", 0.0f}, {"FXVolume", -6.0f}}}};
  return mixer;
}

float Get(const AudioMixer& mixer, const char* parameter) {
  float value = NAN;
  EXPECT_TRUE(mixer.GetFloat(parameter, value));
  return value;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() : description(GameMixer()), mixer(AudioSystem::Of(world.world()).Mixer(description)) {}

  testing::TestWorld world;
  std::shared_ptr<const AudioMixerDescription> description;
  AudioMixer& mixer;
};

TEST_F(AudioMixerTest, SnapshotTransitionReachesItsValuesAfterItsTime) {
  EXPECT_EQ(mixer.CurrentSnapshot(), "Calm");  // the first snapshot is in force from the start
  EXPECT_FLOAT_EQ(Get(mixer, "MusicVolume"), -20.0f);

  ASSERT_TRUE(mixer.TransitionTo("Action", 0.5f));
  world->Time().SetTimeScale(0.0f);  // transitions run in real time
  world.StepSeconds(0.25f);
  EXPECT_NEAR(Get(mixer, "MusicVolume"), -10.0f, 0.5f);
  EXPECT_NEAR(Get(mixer, "FXVolume"), -3.0f, 0.2f);
  EXPECT_TRUE(mixer.IsTransitioning());
  world.StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(Get(mixer, "MusicVolume"), 0.0f);
  EXPECT_FLOAT_EQ(Get(mixer, "FXVolume"), -6.0f);
  EXPECT_FALSE(mixer.IsTransitioning());

  // A snapshot that does not list a parameter leaves it where it is.
  mixer.TransitionTo("Calm", 0.0f);
  EXPECT_FLOAT_EQ(Get(mixer, "MusicVolume"), -20.0f);
  EXPECT_FLOAT_EQ(Get(mixer, "FXVolume"), -6.0f);
}

TEST_F(AudioMixerTest, ValuesSetByCodeOutrankSnapshotsUntilCleared) {
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));  // the player switched music off
  mixer.TransitionTo("Action", 0.0f);
  EXPECT_FLOAT_EQ(Get(mixer, "MusicVolume"), -80.0f);
  mixer.ClearFloat("MusicVolume");
  EXPECT_FLOAT_EQ(Get(mixer, "MusicVolume"), 0.0f);

  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("Volume", 0.0f));
  EXPECT_FALSE(mixer.SetFloat("Volume", 1.0f));
  EXPECT_FALSE(mixer.TransitionTo("Boss", 1.0f));
  EXPECT_EQ(log.Count("no exposed parameter 'Volume'"), 1);
  EXPECT_TRUE(log.Contains("no snapshot 'Boss'"));
}

TEST_F(AudioMixerTest, SourcesPlayAtTheirGroupsVolume) {
  auto recording = std::make_unique<testing::RecordingOutput>();
  testing::RecordingOutput& output = *recording;
  AudioSystem::Of(world.world()).SetOutput(std::move(recording));
  mixer.SetFloat("MasterVolume", -6.0f);
  mixer.SetFloat("FXVolume", -14.0f);
  AudioSource& source = world.Create("Gun").AddComponent<AudioSource>();
  source.SetOutputGroup({description, "FX"});
  source.SetClip(std::make_shared<const AudioClip>(AudioClip{"Shot", 1.0f}));
  source.SetVolume(0.5f);
  source.Play();
  world.Step();
  // -20 dB in all is a tenth; with the source's own half volume, a twentieth.
  EXPECT_NEAR(mixer.GroupGain("FX"), 0.1f, 1e-4f);
  EXPECT_NEAR(output.voices.at(1).state.gain, 0.05f, 1e-4f);
  // Music: the master's -6 dB and the calm snapshot's -20 dB.
  EXPECT_NEAR(mixer.GroupGain("Music"), std::pow(10.0f, -26.0f / 20.0f), 1e-5f);
  EXPECT_EQ(&AudioSystem::Of(world.world()).Mixer(description), &mixer);  // one running mixer per asset
}

}  // namespace
}  // namespace engine
