#pragma once

#include <filesystem>
#include <vector>

namespace app {

// Where a front end finds the WAV files of the clips it plays, in order: our own synthesised sounds
// built next to the program, those of an installed program's data folder, and any the content
// brings.
std::vector<std::filesystem::path> SoundFolders(const std::filesystem::path& contentDir);

}  // namespace app
