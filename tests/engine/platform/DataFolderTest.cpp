/*
 * Runs DataFolder against real files in a temporary directory: bounded reads and their status,
 * atomic replacement, appending, renaming and the choice of the folder itself. The folder's path
 * is static state shared by the whole process, so the fixture points it at a subfolder before each
 * test and resets it afterwards, even where a test has moved it again. Tests plant files, links or
 * folders directly on the disk, call DataFolder, then compare the status, the text and the names
 * left behind.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Far above every file these tests write.
constexpr std::size_t Bound = 1 << 20;

class DataFolderTest : public ::testing::Test {
 protected:
  // Only the path is set here; the folder is not created, so tests can see which calls create it.
  // Files placed beside "data" count as outside the data folder.
  void SetUp() override { DataFolder::SetPath(_folder.Path() / "data"); }
  void TearDown() override { DataFolder::ResetPath(); }

  // The names in the data folder, sorted.
  static std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before being compared with
    // literal lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::TempFolder _folder;
};

TEST_F(DataFolderTest, ReadTellsMissingFromUnreadable) {
  // This read has to come first, while the folder itself is still absent; the directories created
  // below would spoil the check that reading creates nothing.
  DataFolder::ReadResult missing = DataFolder::ReadText("absent.txt", Bound);
  EXPECT_EQ(missing.status, DataFolder::ReadStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(DataFolder::Path())) << "a read must not create the folder";

  // A directory under the file's name exists but cannot be read as text (as root, too, unlike
  // permission bits).
  std::filesystem::create_directories(DataFolder::FilePath("folder.txt"));
  DataFolder::ReadResult unreadable = DataFolder::ReadText("folder.txt", Bound);
  EXPECT_EQ(unreadable.status, DataFolder::ReadStatus::Failed);
  EXPECT_FALSE(unreadable.error.empty());
  EXPECT_TRUE(unreadable.text.empty());
}

// Nothing here may wait for a writer or read without end.
TEST_F(DataFolderTest, ReadRefusesWhatIsNoFileAndWhatIsLongerThanTheBound) {
  constexpr std::size_t Small = 64;
  std::filesystem::create_directories(DataFolder::Path());
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  // The link to /dev/zero covers the other trap, a source that never reaches its end.
  ASSERT_EQ(::mkfifo(DataFolder::FilePath("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", DataFolder::FilePath("zeros"));
  // The bound is inclusive: 65 bytes against a bound of 64 are refused, while exactly 64 are read.
  _folder.Write("data/longer", std::string(Small + 1, 'x'));
  _folder.Write("data/at-the-bound", std::string(Small, 'x'));
  const struct {
    const char* name;
    DataFolder::ReadStatus status;
  } cases[] = {
      {"fifo", DataFolder::ReadStatus::Refused},
      {"zeros", DataFolder::ReadStatus::Refused},
      {"longer", DataFolder::ReadStatus::Refused},
      {"at-the-bound", DataFolder::ReadStatus::Read},
  };
  for (const auto& c : cases) {
    const DataFolder::ReadResult read = DataFolder::ReadText(c.name, Small);
    EXPECT_EQ(read.status, c.status) << c.name;
    // A refused read hands back no partial text: "longer" must give 0 characters, not its first
    // 64. The error is empty exactly when the read succeeded.
    EXPECT_EQ(read.text.size(), c.status == DataFolder::ReadStatus::Read ? Small : 0) << c.name;
    EXPECT_EQ(read.error.empty(), c.status == DataFolder::ReadStatus::Read) << c.name << ": " << read.error;
  }
}

TEST_F(DataFolderTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  std::string error;
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "a long first version", error)) << error;
  // The second text is shorter on purpose. Writing over the old bytes without truncating would
  // leave "shortg first version".
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "short", error)) << error;
  const DataFolder::ReadResult read = DataFolder::ReadText("file.txt", Bound);
  EXPECT_EQ(read.status, DataFolder::ReadStatus::Read);
  EXPECT_EQ(read.text, "short");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(DataFolderTest, FailedWriteKeepsThePreviousFile) {
  std::string error;
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "previous", error)) << error;
  {
    // The limit object lives only in this block, so the checks that follow run after it is gone.
    const testing::FileSizeLimit full(0);
    EXPECT_FALSE(DataFolder::WriteTextAtomic("file.txt", "next", error));
  }
  // The error names the temporary file, which shows that the write broke off there and not in the
  // file itself.
  EXPECT_NE(error.find("file.txt.tmp"), std::string::npos) << error;
  EXPECT_EQ(DataFolder::ReadText("file.txt", Bound).text, "previous");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"file.txt"})) << "the temporary file is removed";
}

// Whatever stands under the temporary name, the write neither fails nor goes anywhere but the
// file: a folder is stepped round under a fresh name, a file or a link left there is removed
// and never followed.
TEST_F(DataFolderTest, WriteGoesToTheFileWhateverStandsUnderTheTemporaryName) {
  const std::filesystem::path outside = _folder.Path() / "outside.txt";
  const std::filesystem::path nowhere = _folder.Path() / "nowhere.txt";
  const struct {
    const char* name;
    // Puts the obstacle at the path it is given; entriesAfter lists what the data folder must hold
    // once both writes are done.
    std::function<void(const std::filesystem::path& temporary)> plant;
    std::vector<std::string> entriesAfter;
  } cases[] = {
      {"a folder",
       [](const auto& temporary) {
         // The folder is given contents, so it cannot be removed as an empty directory could. It
         // is expected to survive beside the saved file.
         std::filesystem::create_directories(temporary);
         std::ofstream(temporary / "inside") << "someone's";
       },
       {"file.txt", "file.txt.tmp"}},
      {"a stale file", [](const auto& temporary) { std::ofstream(temporary) << "half a save"; }, {"file.txt"}},
      {"a link to another file", [&](const auto& temporary) { std::filesystem::create_symlink(outside, temporary); },
       {"file.txt"}},
      {"a dangling link", [&](const auto& temporary) { std::filesystem::create_symlink(nowhere, temporary); },
       {"file.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty slate, so an obstacle left by the previous one, such as the
    // surviving folder, cannot affect the next.
    std::filesystem::remove_all(DataFolder::Path());
    _folder.Write("outside.txt", "not the save's");
    std::string error;
    // This write also creates the data folder again, which the links and the stale file need
    // before they can be planted.
    ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "previous", error)) << error;
    c.plant(DataFolder::FilePath("file.txt.tmp"));

    // The first write meets the planted obstacle, the second whatever the first one left behind.
    for (const char* text : {"next", "and the one after"}) {
      EXPECT_TRUE(DataFolder::WriteTextAtomic("file.txt", text, error)) << error;
      EXPECT_EQ(DataFolder::ReadText("file.txt", Bound).text, text);
      // Renaming a planted link over the file would turn file.txt itself into a link.
      EXPECT_FALSE(std::filesystem::is_symlink(DataFolder::FilePath("file.txt")));
    }
    // Following the first link would overwrite outside.txt; following the dangling one would
    // create nowhere.txt.
    EXPECT_EQ(_folder.Read("outside.txt"), "not the save's");
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(Entries(), c.entriesAfter);
  }
}

TEST_F(DataFolderTest, WriteIntoAFolderThatCannotExistFails) {
  // A regular file takes the place of the data folder, so no directory can be made there and
  // nothing can be written below it.
  DataFolder::SetPath(_folder.Path() / "plain");
  _folder.Write("plain", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(DataFolder::WriteTextAtomic("file.txt", "text", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DataFolder::AppendText("file.txt", "text", error));
}

TEST_F(DataFolderTest, AppendAddsAtTheEndAndRenameMoves) {
  std::string error;
  // The first append has neither a folder nor a file to start from and must create both.
  ASSERT_TRUE(DataFolder::AppendText("log.txt", "one\n", error)) << error;
  ASSERT_TRUE(DataFolder::AppendText("log.txt", "two\n", error)) << error;
  EXPECT_EQ(DataFolder::ReadText("log.txt", Bound).text, "one\ntwo\n");

  ASSERT_TRUE(DataFolder::Rename("log.txt", "kept.txt", error)) << error;
  EXPECT_EQ(DataFolder::ReadText("log.txt", Bound).status, DataFolder::ReadStatus::Missing);
  EXPECT_EQ(DataFolder::ReadText("kept.txt", Bound).text, "one\ntwo\n");
  // The source was moved away above, so a second rename has nothing to move and must report
  // failure.
  EXPECT_FALSE(DataFolder::Rename("log.txt", "again.txt", error));
}

TEST(DataFolderDefaultTest, FollowsXdgDataHome) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  // The variable is set before the reset, so the default path is worked out from the new value.
  DataFolder::ResetPath();
  EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/somewhere/data/dustline"));
  DataFolder::SetPath("/chosen");
  EXPECT_EQ(DataFolder::FilePath("SaveData.dat"), std::filesystem::path("/chosen/SaveData.dat"));
  // A variable that was unset is removed again rather than left defined as empty. The last reset
  // comes after this, so that later tests get neither "/chosen" nor the test's own variable.
  if (previous) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  DataFolder::ResetPath();
}

}  // namespace
}  // namespace engine
