#include "app/common/VoiceMixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/common/SampleBuffer.h"


namespace app {
namespace {

using engine::AudioVoiceState;

constexpr int Rate = 1000;  // samples per second, so times read as sample counts

// A clip whose samples count up: 0.001, 0.002, ... so a mixed value tells where the voice is.
SampleBuffer Ramp(int count) {
  SampleBuffer buffer;
  buffer.sampleRate = Rate;
  for (int i = 0; i < count; ++i) buffer.samples.push_back(static_cast<float>(i + 1) / 1000.0f);
  return buffer;
}

std::vector<float> Mix(VoiceMixer& mixer, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixerTest, PlaysFromTheEnginesTimeWithGainAndPan) {
  const SampleBuffer clip = Ramp(100);
  VoiceMixer mixer(Rate);
  const auto voice = mixer.Start(&clip, AudioVoiceState{0.010f, 0.5f, 0.0f, 1.0f, false, false});
  EXPECT_NE(voice, 0u);
  std::vector<float> out = Mix(mixer, 2);
  EXPECT_NEAR(out[0], 0.5f * 0.011f, 1e-6f);  // from the 11th sample, both sides at half gain
  EXPECT_NEAR(out[1], 0.5f * 0.011f, 1e-6f);
  EXPECT_NEAR(out[2], 0.5f * 0.012f, 1e-6f);

  // Panned hard right, the left side glides to silence over the next buffer.
  mixer.Update(voice, AudioVoiceState{0.012f, 1.0f, 1.0f, 1.0f, false, false});
  out = Mix(mixer, 4);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_NEAR(out[6], 0.0f, 1e-6f);
  EXPECT_NEAR(out[7], 0.016f, 1e-6f);
}

TEST(VoiceMixerTest, PausedAndEndedVoicesAreSilentAndLoopsWrap) {
  const SampleBuffer clip = Ramp(4);
  VoiceMixer mixer(Rate);
  const auto once = mixer.Start(&clip, AudioVoiceState{0.0f, 1.0f, 0.0f, 1.0f, false, true});
  EXPECT_EQ(Mix(mixer, 2), std::vector<float>(4, 0.0f));  // paused
  mixer.Update(once, AudioVoiceState{0.0f, 1.0f, 0.0f, 1.0f, false, false});
  std::vector<float> out = Mix(mixer, 6);
  EXPECT_NEAR(out[6], 0.004f, 1e-6f);
  EXPECT_EQ(out[8], 0.0f);  // past the end of the file
  EXPECT_EQ(mixer.VoiceCount(), 1u);  // still the engine's until it stops it
  mixer.Stop(once);
  EXPECT_EQ(mixer.VoiceCount(), 0u);

  mixer.Start(&clip, AudioVoiceState{0.002f, 1.0f, 0.0f, 1.0f, true, false});
  out = Mix(mixer, 4);
  EXPECT_NEAR(out[0], 0.003f, 1e-6f);
  EXPECT_NEAR(out[2], 0.004f, 1e-6f);
  EXPECT_NEAR(out[4], 0.001f, 1e-6f);  // wrapped to the start
}

TEST(VoiceMixerTest, FollowsTheEngineWhenItDriftsAndKeepsSilentClips) {
  const SampleBuffer clip = Ramp(1000);
  VoiceMixer mixer(Rate);
  const auto voice = mixer.Start(&clip, AudioVoiceState{});
  Mix(mixer, 10);
  mixer.Update(voice, AudioVoiceState{0.050f, 1.0f, 0.0f, 1.0f, false, false});  // close: no jump
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.011f, 1e-6f);
  mixer.Update(voice, AudioVoiceState{0.500f, 1.0f, 0.0f, 1.0f, false, false});  // far: jump there
  EXPECT_NEAR(Mix(mixer, 1)[0], 0.501f, 1e-6f);

  const auto silent = mixer.Start(nullptr, AudioVoiceState{});  // a clip without a file
  EXPECT_NE(silent, 0u);
  EXPECT_EQ(mixer.VoiceCount(), 2u);
}

TEST(VoiceMixerTest, TheOldestVoiceGivesWayAndTheSumIsClamped) {
  SampleBuffer loud;
  loud.sampleRate = Rate;
  loud.samples.assign(10, 0.9f);
  VoiceMixer mixer(Rate);
  const auto first = mixer.Start(&loud, AudioVoiceState{});
  for (std::size_t i = 1; i < VoiceMixer::Capacity; ++i) mixer.Start(&loud, AudioVoiceState{});
  const auto extra = mixer.Start(&loud, AudioVoiceState{});
  EXPECT_EQ(mixer.VoiceCount(), VoiceMixer::Capacity);
  EXPECT_GT(extra, first);
  mixer.Stop(first);  // already gone: nothing happens
  EXPECT_EQ(mixer.VoiceCount(), VoiceMixer::Capacity);
  EXPECT_EQ(Mix(mixer, 1)[0], 1.0f);
}

}  // namespace
}  // namespace app
