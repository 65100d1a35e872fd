/*
 * Checks how AudioController plays shared sound assets through one source on behalf of a host
 * behaviour. Each emitter is a game object with its own host, source and controller, while the
 * AudioData assets belong to the fixture and are passed by pointer to whichever emitter plays. The
 * rate limit is kept in the asset's CanPlay flag, so one emitter's play can silence another until
 * the interval has run out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// An empty behaviour is enough: the controller needs a host whose enabled and active state the
// tests can switch.
class Host : public Behaviour {};

class AudioControllerTest : public ::testing::Test {
 protected:
  struct Emitter {
    // The game object owns the host and the source. The controller is built on references to both,
    // so an emitter is usable only while its object exists.
    Host* host;
    AudioSource* source;
    std::unique_ptr<AudioController> sound;
  };

  AudioControllerTest() {
    // The system is added before any emitter is made, so every source is created in a world that
    // has audio.
    world->AddSystem<AudioSystem>();
    hit.Sound = std::make_shared<AudioClip>(AudioClip{"hit", 0.3f});
    hit.PlayRateLimit = 0.2f;
    loop.Sound = std::make_shared<AudioClip>(AudioClip{"engine", 2.0f});
    loop.Loop = true;
  }

  Emitter MakeEmitter(const char* name) {
    GameObject& object = world.Create(name);
    Emitter emitter{&object.AddComponent<Host>(), &object.AddComponent<AudioSource>(), nullptr};
    emitter.sound = std::make_unique<AudioController>(*emitter.source, *emitter.host);
    return emitter;
  }

  engine::testing::TestWorld world;
  AudioData hit;
  AudioData loop;
};

TEST_F(AudioControllerTest, HostsSharingAnAssetShareItsRateLimit) {
  Emitter a = MakeEmitter("roach a");
  Emitter b = MakeEmitter("roach b");
  a.sound->PlayClipOnce(&hit);
  b.sound->PlayClipOnce(&hit);
  EXPECT_EQ(a.source->OneShotCount(), 1u);
  EXPECT_EQ(b.source->OneShotCount(), 0u) << "one hit sound per interval";
  EXPECT_FALSE(hit.CanPlay);
  // The limit is 0.2 s, so 0.25 s is just enough to free the asset again.
  world.StepSeconds(0.25f);
  EXPECT_TRUE(hit.CanPlay);
  b.sound->PlayClipOnce(&hit);
  EXPECT_EQ(b.source->OneShotCount(), 1u);

  // The copy also takes over CanPlay, which is false after b's play, so the flag is set by hand
  // before the unlimited case.
  AudioData unlimited = hit;
  unlimited.PlayRateLimit = 0.0f;
  unlimited.CanPlay = true;
  a.sound->PlayClip(&unlimited);
  EXPECT_TRUE(unlimited.CanPlay) << "no limit: free again before the call returns";
}

TEST_F(AudioControllerTest, OneShotsOverlapTheLoopAndStoppingNeedsTheRightClip) {
  Emitter a = MakeEmitter("alpha");
  a.sound->PlayClip(&loop);
  a.sound->PlayClipOnce(&hit);
  EXPECT_TRUE(a.source->IsPlaying());
  EXPECT_TRUE(a.source->Loop());
  EXPECT_EQ(a.source->Clip(), loop.Sound);

  a.sound->TryStopClip(&hit);
  EXPECT_EQ(a.source->Clip(), loop.Sound) << "not the source's clip: nothing";
  a.sound->TryStopClip(&loop);
  EXPECT_EQ(a.source->Clip(), nullptr);
  EXPECT_FALSE(a.source->IsPlaying()) << "clearing the clip silences the loop";
  EXPECT_EQ(a.source->OneShotCount(), 1u) << "the one-shot plays on";
}

TEST_F(AudioControllerTest, ADisabledHostPlaysNothingAndAStoppedLimitFreesTheAsset) {
  Emitter a = MakeEmitter("roach");
  a.host->SetEnabled(false);
  a.sound->PlayClip(&hit);
  EXPECT_FALSE(a.source->IsPlaying());
  EXPECT_TRUE(hit.CanPlay);

  a.host->SetEnabled(true);
  a.sound->PlayClip(&hit);
  EXPECT_FALSE(hit.CanPlay);
  // No time passes after this, so the flag can only come back because the host went inactive, not
  // because the 0.2 s ran out.
  a.host->gameObject().SetActive(false);  // dies during the interval
  EXPECT_TRUE(hit.CanPlay) << "the shared sound is not left silent for every other player";

  AudioData silent;
  a.host->gameObject().SetActive(true);
  // The hit clip may still be the source's sound, so it is stopped first. Otherwise the final
  // check could fail on old playback.
  a.sound->StopSound();
  a.sound->PlayClip(&silent);
  a.sound->PlayClip(nullptr);
  EXPECT_FALSE(a.source->IsPlaying()) << "no asset or no clip: nothing plays";
}

}  // namespace
