#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Where a program of ours (the front ends, the tools) and the tests find the game's content, so
// that each works wherever it is started from:
//
//   1. the folder named on the command line (--content-dir), as given;
//   2. else $DUSTLINE_CONTENT_DIR, as given;
//   3. else the first of these that holds a project.json:
//      ./content, content beside the program, the installed data folder's content (for a
//      program installed in <prefix>/bin: <prefix>/share/dustline/content), and last the source
//      tree's content (for a program still in its build tree).
//
// The installed folder comes before the source tree so that an installed program keeps to the
// content it was installed with even while the tree it was built from is still there.
class ContentFolder {
 public:
  // `given` is the --content-dir value, empty when there was none. Without a folder, `problem`
  // says where it was looked for.
  static std::optional<std::filesystem::path> Find(const std::filesystem::path& given, std::string& problem);
  // Find for a program's main: the problem goes to stderr after the program's name.
  static std::optional<std::filesystem::path> FindOrReport(const std::filesystem::path& given, std::string_view program);

  // The folders step 3 looks through, in order.
  static std::vector<std::filesystem::path> Candidates();

  // Where the running program's file is; empty when the system does not tell.
  static std::filesystem::path ProgramFolder();
  // The read-only data an installed program ships with (its content, the desktop's sounds):
  // <prefix>/share/dustline for a program in <prefix>/bin. Empty when ProgramFolder is.
  static std::filesystem::path InstalledDataFolder();
};

}  // namespace app
