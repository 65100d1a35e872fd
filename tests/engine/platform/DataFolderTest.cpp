#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::SetPath(_folder.Path() / "data"); }
  void TearDown() override { DataFolder::ResetPath(); }

  testing::TempFolder _folder;
};

TEST_F(DataFolderTest, ReadTellsMissingFromUnreadable) {
  DataFolder::ReadResult missing = DataFolder::ReadText("absent.txt");
  EXPECT_EQ(missing.status, DataFolder::ReadStatus::Missing);
  EXPECT_FALSE(std::filesystem::exists(DataFolder::Path())) << "a read must not create the folder";

  // A directory under the file's name exists but cannot be read as text (as root, too, unlike
  // permission bits).
  std::filesystem::create_directories(DataFolder::FilePath("folder.txt"));
  DataFolder::ReadResult unreadable = DataFolder::ReadText("folder.txt");
  EXPECT_EQ(unreadable.status, DataFolder::ReadStatus::Failed);
  EXPECT_FALSE(unreadable.error.empty());
  EXPECT_TRUE(unreadable.text.empty());
}

TEST_F(DataFolderTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  std::string error;
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "a long first version", error)) << error;
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "short", error)) << error;
  const DataFolder::ReadResult read = DataFolder::ReadText("file.txt");
  EXPECT_EQ(read.status, DataFolder::ReadStatus::Read);
  EXPECT_EQ(read.text, "short");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(DataFolder::Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(DataFolderTest, FailedWriteKeepsThePreviousFile) {
  std::string error;
  ASSERT_TRUE(DataFolder::WriteTextAtomic("file.txt", "previous", error)) << error;
  // The temporary file cannot be created where a directory stands in its place.
  std::filesystem::create_directories(DataFolder::FilePath("file.txt.tmp"));
  EXPECT_FALSE(DataFolder::WriteTextAtomic("file.txt", "next", error));
  EXPECT_NE(error.find("file.txt.tmp"), std::string::npos) << error;
  EXPECT_EQ(DataFolder::ReadText("file.txt").text, "previous");
}

TEST_F(DataFolderTest, WriteIntoAFolderThatCannotExistFails) {
  DataFolder::SetPath(_folder.Path() / "plain");
  _folder.Write("plain", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(DataFolder::WriteTextAtomic("file.txt", "text", error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(DataFolder::AppendText("file.txt", "text", error));
}

TEST_F(DataFolderTest, AppendAddsAtTheEndAndRenameMoves) {
  std::string error;
  ASSERT_TRUE(DataFolder::AppendText("log.txt", "one\n", error)) << error;
  ASSERT_TRUE(DataFolder::AppendText("log.txt", "two\n", error)) << error;
  EXPECT_EQ(DataFolder::ReadText("log.txt").text, "one\ntwo\n");

  ASSERT_TRUE(DataFolder::Rename("log.txt", "kept.txt", error)) << error;
  EXPECT_EQ(DataFolder::ReadText("log.txt").status, DataFolder::ReadStatus::Missing);
  EXPECT_EQ(DataFolder::ReadText("kept.txt").text, "one\ntwo\n");
  EXPECT_FALSE(DataFolder::Rename("log.txt", "again.txt", error));
}

TEST(DataFolderDefaultTest, FollowsXdgDataHome) {
  const char* previous = std::getenv("XDG_DATA_HOME");
  const std::string saved = previous ? previous : "";
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  DataFolder::ResetPath();
  EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/somewhere/data/dustline"));
  DataFolder::SetPath("/chosen");
  EXPECT_EQ(DataFolder::FilePath("SaveData.dat"), std::filesystem::path("/chosen/SaveData.dat"));
  if (previous) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  DataFolder::ResetPath();
}

}  // namespace
}  // namespace engine
