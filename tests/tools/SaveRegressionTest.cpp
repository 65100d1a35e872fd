// Saves that once crashed the game or the save tool, each loaded the way the game starts and the
// way `dustline-save validate` checks. The inputs live in tests/game/data/save-regressions/, one
// file per case; the deeply nested one is built here rather than kept as a 96 KB file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelDataStorage.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataManager.h"
#include "tests/game/GameStateTest.h"
#include "tools/save/SaveFileCheck.h"

namespace {

const std::filesystem::path Regressions = DUSTLINE_SAVE_REGRESSIONS_DIR;

// Reads in binary so the bytes arrive as stored. A missing file fails the running test but does
// not stop it; the text is then empty.
std::string Regression(const char* name) {
  std::ifstream in(Regressions / name, std::ios::binary);
  EXPECT_TRUE(in) << "no regression file " << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// An array nested `depth` levels deep, followed by another member: the member after it made the
// reader copy the whole tree, one stack frame per level.
std::string NestedArray(int depth) {
  // A depth of 2 gives {"UserData":[[]],"LevelData":{}}: the brackets balance, so the text is
  // well-formed JSON and only its depth is unusual.
  return R"({"UserData":)" + std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']') + R"(,"LevelData":{}})";
}

// What the game's start is expected to do with a file. The test also derives from it whether the
// check must report problems.
enum class Outcome {
  Damaged,  // kept aside, a fresh save written in its place
  Sound,    // loaded where it is
};

// For a case kept as a file, `name` must be the exact file name, because
// EveryKeptInputIsInTheTable compares the two. It also labels failures.
struct Case {
  const char* name;
  std::string text;
  Outcome outcome;
};

// The files are read on each call, so a missing one is reported within the test that asked for the
// table.
std::vector<Case> Cases() {
  return {
      {"bare-number-1e999.dat", Regression("bare-number-1e999.dat"), Outcome::Damaged},
      {"loop-number-1e999.dat", Regression("loop-number-1e999.dat"), Outcome::Damaged},
      {"loop-number-at-the-32-bit-limit-before-the-last-level.dat",
       Regression("loop-number-at-the-32-bit-limit-before-the-last-level.dat"), Outcome::Sound},
      {"an array nested 48,000 levels deep", NestedArray(48'000), Outcome::Damaged},
  };
}

using SaveRegressionTest = GameStateTest;

// Each comparison adds 1 or 0, so this is the number of lines at error level.
int ErrorLines(const engine::LogCapture& log) {
  int count = 0;
  for (const engine::LogLine& line : log.Lines()) count += line.level == engine::LogLevel::Error;
  return count;
}

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    if (entry.path().filename().string().rfind("SaveData.dat.corrupt-", 0) == 0) copies.push_back(entry.path());
  }
  return copies;
}

// Checks one direction only: a file without a case fails, while a case without a file, such as the
// nested array, is allowed.
TEST_F(SaveRegressionTest, EveryKeptInputIsInTheTable) {
  std::set<std::string> listed;
  for (const Case& c : Cases()) listed.insert(c.name);
  for (const auto& entry : std::filesystem::directory_iterator(Regressions)) {
    EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path().filename() << " is never loaded";
  }
}

TEST_F(SaveRegressionTest, NoInputCrashesTheGameOrTheCheckAndNoneStaysInTheWay) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder: a corrupt copy left by an earlier damaged case would upset
    // the counts of copies below.
    GameManager::Reset();
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) std::filesystem::remove(entry);

    // The check of `dustline-save validate`.
    const std::vector<std::string> problems = SaveFileCheck::Problems(c.text);
    // One comparison covers both outcomes: a sound input must give no problems and a damaged one
    // at least one.
    EXPECT_EQ(problems.empty(), c.outcome == Outcome::Sound) << (problems.empty() ? "" : problems.front());

    // The game's start.
    WriteSaveFile(c.text);
    // Capturing starts just before the game does, so the counts below cover this start alone and
    // not the previous case.
    engine::LogCapture log;
    GameManager::Initialize();
    ASSERT_TRUE(GameManager::Initialized());
    ASSERT_TRUE(SaveDataManager::DataExist());
    // Reads the file again after the start: for a damaged input this is the fresh save, for a
    // sound one the input itself.
    EXPECT_TRUE(SaveFileCheck::Problems(SaveFile()).empty()) << "the save in place is sound";
    if (c.outcome == Outcome::Damaged) {
      EXPECT_EQ(ErrorLines(log), 1);
      EXPECT_EQ(log.Count("is damaged"), 1);
      const std::vector<std::filesystem::path> copies = CorruptCopies(_folder.Path());
      // This must stop the test on failure, because front() below needs a copy to exist.
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_EQ(_folder.Read(copies.front().filename().string()), c.text) << "kept aside whole";
    } else {
      EXPECT_EQ(ErrorLines(log), 0);
      EXPECT_TRUE(CorruptCopies(_folder.Path()).empty());
      // A sound save has to survive the start byte for byte, not merely with equal values.
      EXPECT_EQ(SaveFile(), c.text);
    }
  }
}

TEST_F(SaveRegressionTest, LoopNumberAtTheLimitStaysThereWhenTheChainWraps) {
  WriteSaveFile(Regression("loop-number-at-the-32-bit-limit-before-the-last-level.dat"));
  GameManager::Initialize();
  GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
  const std::shared_ptr<const LevelDataStorage> catalogue =
      GameContent::Load<LevelDataStorage>("Datas/Levels/catalogue");
  ASSERT_TRUE(catalogue);
  ::LevelDataManager& progress = *GameManager::LevelDataManager();
  const ::LevelData* last = catalogue->GetLevelByIndex(progress.CurrentLevelIndex);
  ASSERT_TRUE(last && last->NextLevel());
  // The next level's build index is lower than the current one, so the coming victory wraps the
  // chain, which is the moment the loop number matters.
  ASSERT_LT(last->NextLevel()->BuildIndex(), progress.CurrentLevelIndex) << "the input sits before the wrap";

  ASSERT_TRUE(progress.AdvanceOnVictory(*last));
  // Saving and parsing the file again checks the number that reached the disk, not just the one in
  // memory.
  GameManager::SaveAllData();
  SaveData onDisk;
  std::string error;
  ASSERT_TRUE(onDisk.LoadFromJson(SaveFile(), error)) << error;
  // One more than 2147483647 does not fit in 32 signed bits, so the number has to stay where it
  // is.
  EXPECT_EQ(onDisk.LevelData.LevelLoopNumber, std::numeric_limits<std::int32_t>::max());
  EXPECT_TRUE(SaveFileCheck::Problems(SaveFile()).empty());
  GameContent::ResetFolder();
}

}  // namespace
