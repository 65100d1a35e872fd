/*
 * Plays a level with its sound going into a recorder and checks the samples that come out.
 * ShotClock drives the player and notes when shots fall, Record runs the level under the given
 * switches and returns the mix with those times, and the first test measures the loudness at them.
 * The second test takes the WAV writer and reader by themselves. GameManager keeps its state
 * outside the world, so Record resets it before and after each run.
 */
#include "app/common/AudioRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/common/ScriptedPlayer.h"
#include "app/common/SceneRun.h"
#include "app/common/WavFile.h"
#include "app/common/WorldBootstrap.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioState.h"
#include "game/audio/GameplayMusicController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/WeaponObject.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

constexpr float RecordedSeconds = 30.0f;
constexpr float FrameSeconds = 1.0f / 60.0f;

// Plays as the scripted player, notes the game time of every shot of the player's weapons and
// whether the level music ever reached a combat piece.
class ShotClock final : public app::PlayerDriver {
 public:
  void BeforeFrame(engine::World& world, float deltaTime) override {
    // The player may not exist in the first frames, so the lookup repeats until it succeeds. The
    // flag then keeps a second set of listeners from being added, which would note each shot
    // twice.
    if (!_listening) {
      if (PlayerBehaviour* player = PlayerBehaviour::Instance()) {
        std::vector<WeaponObject*> weapons;
        player->gameObject().GetComponentsInChildren<WeaponObject>(weapons, true);
        for (WeaponObject* weapon : weapons) weapon->OnShoot.Add([this] { shots.push_back(_time); });
        _listening = true;
      }
    }
    if (const auto* music = world.FindObjectOfType<GameplayMusicController>()) {
      const AudioState* piece = music->CurrentState();
      // Stays true once set, because the music may have left the combat piece again by the end of
      // the run.
      if (piece && piece->Type() == AudioState::StateType::Action) combatMusic = true;
    }
    _player.BeforeFrame(world, deltaTime);
    // A shot fired during this call is stamped with the time before this addition, one fired after
    // it with the frame's delta included.
    _time += deltaTime;
  }
  bool SteersPointer() const override { return true; }

  std::vector<float> shots;  // s of game time
  bool combatMusic = false;

 private:
  app::ScriptedPlayer _player;
  bool _listening = false;
  float _time = 0.0f;
};

struct Recording {
  std::vector<float> mix;  // interleaved stereo
  std::vector<float> shots;
  bool combatMusic = false;

  // Root mean square of the mix from `from` s for `seconds`.
  float Loudness(float from, float seconds) const {
    // The cast comes before the doubling, so the index is even and starts on a left sample. At a
    // rate of 48000, for example, 0.5 s gives 2 * 24000 = 48000. Both ends are clamped to the mix,
    // so a window that runs past it is shortened.
    const auto begin = std::min(mix.size(), 2 * static_cast<std::size_t>(from * app::AudioRecorder::SampleRate));
    const auto end = std::min(mix.size(), begin + 2 * static_cast<std::size_t>(seconds * app::AudioRecorder::SampleRate));
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(mix[i]) * mix[i];
    // An empty window reads as silence and avoids a division by zero.
    return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
  }
  float Peak() const {
    float peak = 0.0f;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    return peak;
  }
};

// The first 30 s of a seeded desert_1 run by the scripted player, with the player's music and
// sound switches as saved.
Recording Record(bool useMusic, bool useSoundFX) {
  // Declared before the bootstrap so that it is destroyed after it: the folder has to exist for as
  // long as the world uses it.
  TempFolder data;
  data.Write("SaveData.dat",
             std::string(R"({"UserData":{"Name":"Player#1","UseViewAssitance":true,"UseDamageNumbers":true,"UseMusic":)") +
                 (useMusic ? "true" : "false") + R"(,"UseSoundFX":)" + (useSoundFX ? "true" : "false") +
                 R"(},"LevelData":{"LastLevelIndex":1,"CurrentLevelIndex":2,"NextLevelIndex":3,"LevelLoopNumber":1},)"
                 R"("EquipedWeapon":0,"Weapons":[{"Name":0,"UpgradeLevel":0,"Bought":true}],"Items":[{"Name":0,"Count":40}]})");
  GameManager::Reset();
  app::WorldBootstrap bootstrap({DUSTLINE_CONTENT_ROOT, data.Path(), 1});
  EXPECT_TRUE(bootstrap.IsReady());
  auto output = std::make_unique<app::AudioRecorder>(std::vector<std::filesystem::path>{DUSTLINE_SOUND_FOLDER}, RecordedSeconds);
  // Taken before the pointer is moved away. The move hands over ownership but leaves the recorder
  // where it is, so the reference holds while the audio system keeps its output.
  const app::AudioRecorder& recorder = *output;
  engine::AudioSystem::Of(bootstrap.World()).SetOutput(std::move(output));
  ShotClock player;
  const engine::SceneBuildEntry* scene = bootstrap.FindScene("desert_1");
  EXPECT_NE(scene, nullptr);
  if (scene) app::SceneRun::Play(bootstrap, *scene, static_cast<int>(RecordedSeconds / FrameSeconds), player);
  // The mix is copied out here, while the bootstrap and its audio system are still alive.
  Recording recording{recorder.Mix(), player.shots, player.combatMusic};
  GameManager::Reset();
  return recording;
}

TEST(AudioRecordingTest, ASeededDesertRunSoundsWhereItFightsAndTheMusicSwitchSilencesTheMusic) {
  // The music is off, so whatever is heard around a shot comes from the sound effects.
  const Recording effects = Record(false, true);
  EXPECT_EQ(effects.mix.size(), 2u * static_cast<std::size_t>(RecordedSeconds * app::AudioRecorder::SampleRate));
  ASSERT_FALSE(effects.shots.empty()) << "the run fights within its first 30 s";
  for (const float shot : effects.shots) {
    // A shot in the last 0.2 s has no full window left: one at 29.9 s would be measured over 0.1 s
    // only.
    if (shot < RecordedSeconds - 0.2f) {
      EXPECT_GT(effects.Loudness(shot, 0.2f), 0.01f) << "the shot at " << shot << " s";
    }
  }

  const Recording music = Record(true, false);
  EXPECT_GT(music.Loudness(0.0f, RecordedSeconds), 0.01f) << "the music plays when switched on";
  EXPECT_TRUE(music.combatMusic) << "the fight switches the music to its combat piece";
  EXPECT_EQ(Record(false, false).Peak(), 0.0f) << "music and sound off: silence";
}

TEST(AudioRecordingTest, ARecordedMixReadsBackAsItWasMixed) {
  TempFolder folder;
  // Two stereo frames whose sides cancel: 0.5 and -0.5 average to 0. A reader that took just one
  // side would give 0.5 and fail the check.
  const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -0.25f};
  std::string problem;
  ASSERT_TRUE(app::WavFile::WriteStereo(folder.Path() / "mix.wav", stereo, app::AudioRecorder::SampleRate, problem)) << problem;
  app::SampleBuffer mono;
  ASSERT_TRUE(app::WavFile::Read(folder.Path() / "mix.wav", mono, problem)) << problem;
  EXPECT_EQ(mono.sampleRate, app::AudioRecorder::SampleRate);
  ASSERT_EQ(mono.samples.size(), 2u);
  EXPECT_NEAR(mono.samples[0], 0.0f, 1e-4f) << "left and right are mixed down";
  // The RIFF and WAVE marks are in place but no valid chunk follows, so the reader has to look
  // beyond them. Its message must name the file.
  folder.Write("not.wav", "RIFF....WAVEjunk");
  EXPECT_FALSE(app::WavFile::Read(folder.Path() / "not.wav", mono, problem));
  EXPECT_NE(problem.find("not.wav"), std::string::npos) << problem;
}

}  // namespace
