/*
 * Runs the level music, the volume switches and the menu music against a small mixer and very
 * short pieces, so that timing can be checked in seconds of simulated play. Build writes a scene
 * from a JSON fragment and adds its objects to the live world, and SecondsUntil steps frames until
 * a condition holds. In the level tests CombatSwitch supplies the fight state, the controller
 * moves between two sources, and the mixer's group gains show which snapshot is in force. Static
 * state, namely GameManager and AudioMusic::LastTime, outlives a single scene, so the tests set it
 * up themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "game/GameTypes.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMusic.h"
#include "game/audio/AudioState.h"
#include "game/audio/GameplayMusicController.h"
#include "game/audio/ICombatStatus.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

using namespace engine;

namespace {

// The level interface's answer to "is a fight on?", set by the test.
class CombatSwitch final : public Behaviour, public ICombatStatus {
 public:
  bool InCombat() const override { return fighting; }
  bool fighting = false;
};

// The scene's JSON creates components by type name, so the test's own behaviour has to be
// registered next to the game types.
void RegisterCombatSwitch(TypeRegistry& registry) { registry.Add<CombatSwitch>("CombatSwitch"); }

// The two snapshots mirror each other: one group stands at 0 dB while the other is at -80, which
// the tests expect to read as a gain of exactly 0. Calm and Combat are children of Music, so
// lowering MusicVolume silences both without touching their own parameters.
constexpr const char* Mixer = R"({"type": "AudioMixerDescription", "name": "Test",
  "groups": [{"name": "Music", "volumeParameter": "MusicVolume"}, {"name": "Effects", "volumeParameter": "FXVolume"},
    {"name": "Calm", "parent": "Music", "volumeParameter": "CalmVolume"},
    {"name": "Combat", "parent": "Music", "volumeParameter": "CombatVolume"}],
  "parameters": [{"name": "MusicVolume"}, {"name": "FXVolume"}, {"name": "CalmVolume"}, {"name": "CombatVolume"}],
  "snapshots": [{"name": "calm", "values": [{"parameter": "CalmVolume", "value": 0}, {"parameter": "CombatVolume", "value": -80}]},
    {"name": "combat", "values": [{"parameter": "CalmVolume", "value": -80}, {"parameter": "CombatVolume", "value": 0}]}]})";

// Two calm pieces of 4 s in a loop and a combat piece of 2 s; every switch may start halfway.
constexpr const char* Chain = R"({"type": "AudioStateChain", "_states": [
  {"_name": "calm", "_clip": "music/calm.json", "_type": "NonAction", "_nextState": "calm2", "_transitionState": "combat", "_transitionTime": 0.5},
  {"_name": "calm2", "_clip": "music/calm2.json", "_type": "NonAction", "_nextState": "calm", "_transitionState": "combat", "_transitionTime": 0.5},
  {"_name": "combat", "_clip": "music/combat.json", "_type": "Action", "_nextState": "combat", "_transitionState": "calm", "_transitionTime": 0.5}]})";

class MusicTest : public GameStateTest {
 protected:
  MusicTest() {
    content.Write("mixer.json", Mixer);
    content.Write("music/calm.json", R"({"type": "AudioClip", "name": "calm", "length": 4})");
    content.Write("music/calm2.json", R"({"type": "AudioClip", "name": "calm2", "length": 4})");
    content.Write("music/combat.json", R"({"type": "AudioClip", "name": "combat", "length": 2})");
    content.Write("music/chain.json", Chain);
  }

  // May be called more than once in a test: it overwrites the same scene file and adds the new
  // objects to those already in the world. A failed ASSERT leaves only this helper, so the calling
  // test still goes on.
  void Build(const std::string& objects) {
    content.Write("scenes/music.json", R"({ "objects": [)" + objects + "] }");
    ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/music.json", errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    std::vector<GameObject*> created;
    scene->Build(content.world.world(), nullptr, std::nullopt, created);
  }

  void BuildLevelMusic() {
    // The controller's own fields name the two sources and the snapshots but not the CombatSwitch,
    // which merely has to be present in the scene.
    Build(R"({ "name": "Fight", "components": [ { "type": "CombatSwitch" } ] },
      { "id": "calm", "name": "Calm Music", "components": [ { "type": "AudioSource", "_playOnAwake": false,
        "_outputGroup": { "mixer": "mixer.json", "group": "Calm" } } ] },
      { "id": "combat", "name": "Combat Music", "components": [ { "type": "AudioSource", "_playOnAwake": false,
        "_outputGroup": { "mixer": "mixer.json", "group": "Combat" } } ] },
      { "name": "Music", "components": [ { "type": "GameplayMusicController", "_music": "music/chain.json", "_startState": "calm",
        "_actionSnapshot": { "mixer": "mixer.json", "snapshot": "combat" },
        "_nonActionSnapshot": { "mixer": "mixer.json", "snapshot": "calm" },
        "_actionSource": "combat", "_nonActionSource": "calm" } ] })");
  }

  AudioMixer& TheMixer() {
    ContentErrors errors;
    // Asking with the description loaded from the path that the scene also uses gives the mixer
    // the sources play through, so the gains read by the tests are the ones the controller
    // changes.
    return AudioSystem::Of(content.world.world()).Mixer(content.assets->Load<AudioMixerDescription>("mixer.json", errors));
  }
  const AudioSource& Source(const char* name) { return content.Get<AudioSource>(name); }
  const std::string& Playing() { return content.Get<GameplayMusicController>("Music").CurrentState()->Name(); }
  // Steps until `done` holds; the seconds of play that took.
  float SecondsUntil(const std::function<bool()>& done, float limit = 10.0f) {
    float seconds = 0.0f;
    while (!done() && seconds < limit) {
      content.world.Step();
      seconds += engine::testing::TestWorld::FrameSeconds;
    }
    return seconds;
  }

  engine::testing::GameContentFixture content{RegisterGameTypes, RegisterCombatSwitch};
};

TEST_F(MusicTest, CombatSwitchesAtTheCalmPiecesTransitionPointAndCalmReturnsTheSameWay) {
  BuildLevelMusic();
  const AudioSource& calm = Source("Calm Music");
  const AudioSource& combat = Source("Combat Music");
  // The fight starts at about 0.4 s, well ahead of the piece's switching point, so an immediate
  // switch and a properly delayed one are easy to tell apart.
  SecondsUntil([&] { return calm.Time() >= 0.4f; });
  EXPECT_EQ(Playing(), "calm");
  EXPECT_EQ(TheMixer().GroupGain("Combat"), 0.0f) << "calm snapshot from the start";

  content.Get<CombatSwitch>("Fight").fighting = true;
  SecondsUntil([&] { return combat.IsPlaying(); });
  // The calm piece lasts 4 s and its _transitionTime is 0.5, so the switch is due at 4 * 0.5 = 2
  // s. The tolerance allows for whole frames.
  EXPECT_NEAR(calm.Time(), 2.0f, 0.05f) << "the combat piece waits for the calm piece's half";
  EXPECT_TRUE(calm.IsPlaying()) << "both play while they crossfade";
  EXPECT_EQ(Playing(), "combat");
  const float crossfade = SecondsUntil([&] { return !calm.IsPlaying(); });
  EXPECT_NEAR(crossfade, GameplayMusicController::CrossfadeTime, 0.05f);
  EXPECT_EQ(calm.Clip(), nullptr);
  // The outgoing source stops before the mixer has settled, so the gains are read only after a
  // further crossfade time.
  content.world.StepSeconds(GameplayMusicController::CrossfadeTime);
  EXPECT_EQ(TheMixer().GroupGain("Calm"), 0.0f) << "the combat snapshot, once its second move is done";
  EXPECT_NEAR(TheMixer().GroupGain("Combat"), 1.0f, 1e-6f);

  content.Get<CombatSwitch>("Fight").fighting = false;
  SecondsUntil([&] { return calm.IsPlaying(); });
  // The same rule on the way back: the combat piece lasts 2 s, so half of it is 1 s.
  EXPECT_NEAR(combat.Time(), 1.0f, 0.05f) << "back to calm at the combat piece's half";
  SecondsUntil([&] { return !combat.IsPlaying(); });
  EXPECT_EQ(Playing(), "calm");
  content.world.StepSeconds(GameplayMusicController::CrossfadeTime);
  EXPECT_NEAR(TheMixer().GroupGain("Calm"), 1.0f, 1e-6f);
  EXPECT_EQ(TheMixer().GroupGain("Combat"), 0.0f);
}

TEST_F(MusicTest, APieceEndingWithoutAFightHandsOverToTheNextOfItsChain) {
  BuildLevelMusic();
  const AudioSource& calm = Source("Calm Music");
  // With no fight the transition point at 2 s must be passed over, and the piece plays its full 4
  // s, which is well inside the 10 s limit.
  SecondsUntil([&] { return Playing() != "calm"; });
  EXPECT_EQ(Playing(), "calm2");
  EXPECT_EQ(calm.Clip()->name, "calm2");
  // The next piece takes over the same source, so the time has to begin again near 0 instead of
  // carrying on from 4 s.
  EXPECT_LT(calm.Time(), 0.1f);
}

TEST_F(MusicTest, TheSwitchesSetTheMixersVolumesAndTheUserData) {
  // The user data must exist and hold the saved choice before the scene is built, because the
  // AudioManager is expected to apply it when it starts.
  GameManager::Initialize();
  GameManager::UserDataManager()->UseSoundFX = false;
  Build(R"({ "name": "Audio", "components": [ { "type": "AudioManager",
    "_musicGroup": { "mixer": "mixer.json", "group": "Music" }, "_fxGroup": { "mixer": "mixer.json", "group": "Effects" } } ] })");
  content.world.Step(2);
  // Starts at 1, a value that no case expects, so a call that leaves it unwritten can't pass by
  // chance. The loop below does the same.
  float decibels = 1.0f;
  ASSERT_TRUE(TheMixer().GetFloat("FXVolume", decibels));
  EXPECT_EQ(decibels, -80.0f) << "the saved switch applied at start";

  auto& manager = content.Get<AudioManager>("Audio");
  // All four combinations are tried, so a switch that also moved the other group's volume would
  // show up. The last row leaves both on, ready for the check that follows.
  const struct {
    bool music;
    bool fx;
    float musicDecibels;
    float fxDecibels;
  } cases[] = {{false, true, -80.0f, 0.0f}, {true, false, 0.0f, -80.0f}, {false, false, -80.0f, -80.0f}, {true, true, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    manager.SetMusic(c.music);
    manager.SetSoundFX(c.fx);
    float music = 1.0f;
    float fx = 1.0f;
    TheMixer().GetFloat("MusicVolume", music);
    TheMixer().GetFloat("FXVolume", fx);
    EXPECT_EQ(music, c.musicDecibels);
    EXPECT_EQ(fx, c.fxDecibels);
    EXPECT_EQ(GameManager::UserDataManager()->UseMusic, c.music);
    EXPECT_EQ(GameManager::UserDataManager()->UseSoundFX, c.fx);
  }
  manager.SetMusic(false);
  // CalmVolume isn't changed here. The gain falls to 0 because the parent group Music is at -80
  // dB.
  EXPECT_EQ(TheMixer().GroupGain("Calm"), 0.0f) << "music off silences the whole music group";
  GameManager::SaveAllData();
  EXPECT_NE(SaveFile().find(R"("UseMusic":false)"), std::string::npos) << SaveFile();
}

TEST_F(MusicTest, MenuMusicCarriesOnInTheNextMenuUntilReset) {
  content.Write("music/menu.json", R"({"type": "AudioData", "Sound": "music/calm.json", "Loop": true})");
  const std::string menu = R"({ "name": "Menu music", "components": [ { "type": "AudioSource", "_playOnAwake": false },
    { "type": "AudioMusic", "_music": "music/menu.json" } ] })";
  // The position is static and could still hold a value from an earlier test, so it is cleared
  // before the first menu is built.
  AudioMusic::LastTime = 0.0f;
  Build(menu);
  content.world.StepSeconds(1.5f);
  EXPECT_NEAR(AudioMusic::LastTime, 1.5f, 0.05f);

  // The first menu has to be gone before the second is built, since both objects carry the same
  // name and Find or Get could return the old one.
  content.world->Destroy(*content.world->Find("Menu music"));
  content.world.Step();
  Build(menu);
  content.world.Step();
  EXPECT_NEAR(content.Get<AudioSource>("Menu music").Time(), 1.5f, 0.05f) << "where the last menu stopped";

  content.Get<AudioMusic>("Menu music").ResetMusic();
  content.world.StepSeconds(0.5f);
  EXPECT_EQ(AudioMusic::LastTime, 0.0f) << "no longer recorded";
  // The second menu resumed at about 1.5 s and played on for 0.5 s, which makes about 2 s. The
  // clip is 4 s long, so it hasn't looped back in between.
  EXPECT_GT(content.Get<AudioSource>("Menu music").Time(), 1.9f) << "the music itself plays on";
}

}  // namespace
