/*
 * Runs a change detector over files in a scratch folder. Watch takes the paths and fixes the state
 * to compare with; each Poll returns the paths that differ from it and makes the present state the
 * new one, so a second Poll is empty. The edits happen between polls, so their order matters.
 */
#include "app/common/FileChangeDetector.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;
using Paths = std::vector<std::filesystem::path>;

// A rewrite within the file system's clock step would look unchanged, so the time is set apart.
void Touch(const std::filesystem::path& file) {
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
}

TEST(FileChangeDetectorTest, ReportsEachChangeOnceAndNothingForAnUnchangedFolder) {
  const TempFolder folder;
  folder.Write("scene.json", "{}");
  folder.Write("templates/crate.json", "{}");
  const std::filesystem::path scene = folder.Path() / "scene.json";
  const std::filesystem::path crate = folder.Path() / "templates/crate.json";
  const std::filesystem::path later = folder.Path() / "templates/later.json";
  app::FileChangeDetector detector;
  // later.json is watched before it exists, so its creation further down counts as a change.
  detector.Watch({scene, crate, later});

  EXPECT_EQ(detector.Poll(), Paths{});
  Touch(crate);
  EXPECT_EQ(detector.Poll(), Paths{crate});
  EXPECT_EQ(detector.Poll(), Paths{});

  // Same time, other size; a file that appears; one that goes.
  folder.Write("scene.json", R"({"objects": []})");
  // Borrows crate.json's time, so it must run before that file is removed: last_write_time throws
  // for a missing file.
  std::filesystem::last_write_time(scene, std::filesystem::last_write_time(crate));
  folder.Write("templates/later.json", "{}");
  std::filesystem::remove(crate);
  EXPECT_EQ(detector.Poll(), (Paths{scene, crate, later}));
  EXPECT_EQ(detector.Poll(), Paths{});
}

TEST(FileChangeDetectorTest, AFileWatchedAgainKeepsItsBaseline) {
  const TempFolder folder;
  folder.Write("a.json", "{}");
  const std::filesystem::path file = folder.Path() / "a.json";
  app::FileChangeDetector detector;
  detector.Watch({file});
  Touch(file);
  // A fresh baseline here would swallow the touch above and leave the poll below empty.
  detector.Watch({file, file});
  EXPECT_EQ(detector.Count(), 1u);
  EXPECT_EQ(detector.Poll(), Paths{file});
}

}  // namespace
