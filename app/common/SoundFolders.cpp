/*
 * Lists the sound folders from the places ContentFolder reports, with the content's own last, so
 * the list has at least one entry.
 */
#include "app/common/SoundFolders.h"

#include "app/common/ContentFolder.h"

namespace app {

std::vector<std::filesystem::path> SoundFolders(const std::filesystem::path& contentDir) {
  std::vector<std::filesystem::path> folders;
  // Joined to "sounds", an empty path would name a folder under the working directory.
  if (const std::filesystem::path program = ContentFolder::ProgramFolder(); !program.empty()) {
    folders.push_back(program / "sounds");
  }
  if (const std::filesystem::path installed = ContentFolder::InstalledDataFolder(); !installed.empty()) {
    folders.push_back(installed / "sounds");
  }
  folders.push_back(contentDir / "sounds");
  return folders;
}

}  // namespace app
