// Audio sources: how long they play, pausing, one-shots, and what the output is told.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/RecordingOutput.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::RecordingOutput;

std::shared_ptr<const AudioClip> MakeClip(const char* name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{name, length});
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // The audio system takes ownership of the output, so the plain pointer is taken before the move
  // and stays usable only while the system keeps that output.
  AudioSourceTest() {
    auto recording = std::make_unique<RecordingOutput>();
    output = recording.get();
    AudioSystem::Of(world.world()).SetOutput(std::move(recording));
    source = &world.Create("Speaker").AddComponent<AudioSource>();
  }

  testing::TestWorld world;
  RecordingOutput* output = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, IsPlayingEndsWithTheClip) {
  struct Case {
    const char* name;
    float pitch;
    float delay;
    bool loop;
    float ends;  // seconds after the call; 0 for never
  };
  // The clip lasts 1 second, so a case ends at delay + 1 / pitch: half pitch gives 1 / 0.5 = 2 s,
  // and the delayed one 0.5 + 1 = 1.5 s.
  const Case cases[] = {
      {"plain", 1.0f, 0.0f, false, 1.0f},
      {"double pitch", 2.0f, 0.0f, false, 0.5f},
      {"half pitch", 0.5f, 0.0f, false, 2.0f},
      {"delayed", 1.0f, 0.5f, false, 1.5f},
      {"looping", 1.0f, 0.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->SetClip(MakeClip("Roar", 1.0f));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->PlayDelayed(c.delay);
    // Stops 0.05 s short of the end, then the next step goes 0.05 s past it. The looping case uses
    // 3 s instead, so it is checked around the end of its third round.
    world.StepSeconds((c.ends > 0.0f ? c.ends : 3.0f) - 0.05f);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.1f);
    EXPECT_EQ(source->IsPlaying(), c.ends == 0.0f);
    source->Stop();
    world.Step();
    // The recording keeps stopped voices and the source is shared by the cases, so a voice left on
    // by an earlier case would show here too.
    EXPECT_EQ(output->Playing(), 0);
  }
}

TEST_F(AudioSourceTest, PlaybackRunsInRealTimeAndPausesOnRequest) {
  source->SetClip(MakeClip("Music", 10.0f));
  source->Play();
  world->Time().SetTimeScale(0.0f);  // a paused game still plays its sounds
  world.StepSeconds(1.0f);
  EXPECT_NEAR(source->Time(), 1.0f, 0.02f);

  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  world.StepSeconds(1.0f);
  EXPECT_NEAR(source->Time(), 1.0f, 0.02f);
  // Voice ids count up from 1, so 1 is the first voice started.
  EXPECT_TRUE(output->voices.at(1).state.paused);
  source->Resume();
  world.StepSeconds(0.5f);
  EXPECT_TRUE(source->IsPlaying());
  // 1 s before the pause plus 0.5 s after it; the paused second is not counted.
  EXPECT_NEAR(source->Time(), 1.5f, 0.02f);
  EXPECT_FALSE(output->voices.at(1).state.paused);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
  source->SetClip(MakeClip("Engine", 5.0f));
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(MakeClip("Shot", 0.2f), 0.5f);
  source->PlayOneShot(MakeClip("Shot", 0.2f));
  world.Step();
  EXPECT_EQ(source->OneShotCount(), 2u);
  EXPECT_EQ(output->Playing(), 3);
  // The clip was played first and has voice 1, so voice 2 is the one-shot scaled by 0.5: 0.5 * 0.5
  // = 0.25.
  EXPECT_FLOAT_EQ(output->voices.at(2).state.gain, 0.25f);  // volume times the one-shot's scale
  EXPECT_EQ(source->Clip()->name, "Engine");                // a one-shot leaves the clip alone

  // Longer than the 0.2 s one-shots, far shorter than the 5 s clip.
  world.StepSeconds(0.3f);
  EXPECT_EQ(source->OneShotCount(), 0u);
  EXPECT_TRUE(source->IsPlaying());

  // Played and stopped with no step between, so a one-shot that has not yet seen a frame must go
  // as well.
  source->PlayOneShot(MakeClip("Shot", 0.2f));
  source->Stop();
  world.Step();
  EXPECT_EQ(source->OneShotCount(), 0u);
  EXPECT_EQ(output->Playing(), 0);

  // Switching the source off stops it; on again, it plays on awake.
  source->Play();
  world.Step();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
