// A save killed at any moment: a child process saves through the game's own path over and over,
// the player's music switch flipping at each save, and is killed with SIGKILL at a random moment,
// hundreds of times. After each kill the data folder must hold the previous record or the next,
// whole and sound, and the game's next start and save must work as if nothing had happened.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/UserDataManager.h"
#include "tests/game/GameStateTest.h"
#include "tools/save/SaveFileCheck.h"

namespace {

constexpr int Kills = 300;
// The kill lands after this many finished saves of the child, at most, and then after a random
// pause of up to MaxPauseMicroseconds: some kills fall between saves, most inside one.
constexpr int MaxSavesBeforeKill = 3;
constexpr int MaxPauseMicroseconds = 3000;

std::string FlippedMusic(const std::string& record) {
  SaveData data;
  std::string error;
  EXPECT_TRUE(data.LoadFromJson(record, error)) << error;
  data.UserData.UseMusic = !data.UserData.UseMusic;
  return data.ToJson();
}

// The child's whole life: load, then save with the switch flipped, telling the parent of every
// finished save through `saved`, until it is killed. It never returns into the test framework.
[[noreturn]] void SaveUntilKilled(int saved) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died itself
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  GameManager::Reset();
  GameManager::Initialize();
  if (!SaveDataManager::DataExist()) ::_exit(3);
  for (;;) {
    ::UserDataManager& user = *GameManager::UserDataManager();
    user.UseMusic = !user.UseMusic;
    GameManager::SaveAllData();
    const char done = 1;
    if (::write(saved, &done, 1) != 1) ::_exit(4);
  }
}

class SaveCrashSafetyTest : public GameStateTest {
 protected:
  // Starts the child, lets it finish `saves` saves, waits `pause` and kills it.
  void KillWhileSaving(int saves, int pauseMicroseconds) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveUntilKilled(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char done;
    for (int i = 0; i < saves; ++i) ASSERT_EQ(::read(pipeEnds[0], &done, 1), 1) << "the child stopped saving";
    ::usleep(static_cast<useconds_t>(pauseMicroseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;
  }

  // Only the save and what an interrupted save may leave under the usual temporary name.
  bool OnlyTheSaveAndItsTemporary() const {
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != "SaveData.dat" && name != "SaveData.dat.tmp") return false;
    }
    return true;
  }
};

TEST_F(SaveCrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewRecordAndNothingInTheWay) {
  GameManager::Initialize();
  const std::string first = SaveFile();
  const std::string flipped = FlippedMusic(first);
  ASSERT_NE(first, flipped);

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> saves(0, MaxSavesBeforeKill);
  std::uniform_int_distribution<int> pause(0, MaxPauseMicroseconds);
  int firstSeen = 0;
  int leftovers = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    KillWhileSaving(saves(random), pause(random));
    if (HasFatalFailure()) return;

    const std::string onDisk = SaveFile();
    ASSERT_TRUE(onDisk == first || onDisk == flipped) << "neither record: " << onDisk;
    ASSERT_TRUE(SaveFileCheck::Problems(onDisk).empty());
    ASSERT_TRUE(OnlyTheSaveAndItsTemporary());
    firstSeen += onDisk == first;
    leftovers += _folder.Exists("SaveData.dat.tmp");

    // The next start loads it untouched, and the next save goes through and clears the way.
    GameManager::Reset();
    engine::LogCapture log;
    GameManager::Initialize();
    ASSERT_EQ(SaveDataManager::LastReadState(), SaveDataManager::FileState::Sound);
    ASSERT_FALSE(GameManager::SavingBlocked());
    ASSERT_EQ(log.Count("Repaired"), 0);
    GameManager::SaveAllData();
    ASSERT_TRUE(log.Contains("Save successful"));
    ASSERT_EQ(SaveFile(), onDisk);
    ASSERT_FALSE(_folder.Exists("SaveData.dat.tmp"));
  }
  // Both records turn up, so the kills fell on saves that went either way.
  EXPECT_GT(firstSeen, 0);
  EXPECT_LT(firstSeen, Kills);
  RecordProperty("kills_leaving_a_temporary_file", leftovers);
  std::cout << Kills << " kills, " << leftovers << " left a temporary file behind\n";
}

}  // namespace
