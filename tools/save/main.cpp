// dustline-save: creates, shows and checks the game's save file in a data folder.
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include "app/common/LaunchOptions.h"
#include "engine/core/Random.h"
#include "engine/platform/DataFolder.h"
#include "game/flow/FileManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveDataManager.h"
#include "tools/save/SaveFileCheck.h"

namespace {

constexpr const char* Usage =
    "usage: dustline-save <command> --data-dir DIR [--seed N]\n"
    "  init      run the game's start-up: writes the first-run save when there is no file\n"
    "            (a damaged file is kept aside first; an unreadable one is never replaced)\n"
    "  show      print the saved state\n"
    "  validate  check the file; exit code 0 only for a sound file\n"
    "  --seed N  seeds the random source (the first-run player name)\n";

// Resolved against the data folder on each call, so main must have set that folder first.
std::string SavePath() { return engine::DataFolder::FilePath(SaveDataManager::SaveFileName).string(); }

const char* OnOff(bool value) { return value ? "on" : "off"; }

// Returns 0 only when the start-up left a save that exists and can be used.
int Init() {
  // Taken before Initialize, which may write the file; afterwards a first run could no longer be
  // told from an ordinary load.
  const engine::DataFolder::ReadStatus before =
      engine::DataFolder::ReadText(SaveDataManager::SaveFileName, FileManager::MaxFileSize).status;
  GameManager::Initialize();
  // Asked before DataExist, since a file that blocks saving is still there and would pass the
  // existence test as a success.
  if (GameManager::SavingBlocked()) {
    std::cerr << "dustline-save: " << SavePath() << " exists but cannot be used; it was left untouched\n";
    return 1;
  }
  // Start-up alone does not prove that the write worked, so the file itself is looked for.
  if (!SaveDataManager::DataExist()) {
    std::cerr << "dustline-save: no save could be written to " << SavePath() << "\n";
    return 1;
  }
  std::cout << (before == engine::DataFolder::ReadStatus::Missing ? "created " : "loaded ") << SavePath() << "\n";
  return 0;
}

int Show() {
  const std::optional<SaveData> data = SaveDataManager::GetActualData();
  // An empty result means the save could not be read; the manager keeps the reason, which goes to
  // the error stream so that standard output holds only a real listing.
  if (!data) {
    std::cerr << "dustline-save: " << SavePath() << ": " << SaveDataManager::LastReadProblem() << "\n";
    return 1;
  }
  const auto& user = data->UserData;
  const auto& level = data->LevelData;
  std::cout << "file:      " << SavePath() << "\n"
            << "player:    " << user.Name << "\n"
            << "options:   view assistance " << OnOff(user.UseViewAssitance) << ", damage numbers "
            << OnOff(user.UseDamageNumbers) << ", music " << OnOff(user.UseMusic) << ", sound effects "
            << OnOff(user.UseSoundFX) << "\n"
            << "progress:  current level " << level.CurrentLevelIndex
            << (level.CurrentLevelIndex == 0 ? " (tutorial)" : "") << ", last " << level.LastLevelIndex << ", next "
            << level.NextLevelIndex << ", loop " << level.LevelLoopNumber << "\n"
            << "equipped:  " << ToString(data->EquipedWeapon) << " ("
            << static_cast<std::int32_t>(data->EquipedWeapon) << ")\n"
            << "weapons:\n";
  for (const Inventory::WeaponData& weapon : data->Weapons) {
    // The width applies to the next output only and so is set again for each name, while left
    // alignment stays on. A name of 7 characters gets 3 spaces; one longer than 10 is not cut and
    // pushes its row to the right.
    std::cout << "  " << std::left << std::setw(10) << ToString(weapon.Name) << " level " << weapon.UpgradeLevel
              << (weapon.Bought ? "  owned" : "") << "\n";
  }
  std::cout << "items:" << (data->Items.empty() ? " none" : "") << "\n";
  for (const Inventory::ItemData& item : data->Items) {
    std::cout << "  " << std::left << std::setw(10) << ToString(item.Name) << " " << item.Count << "\n";
  }
  return 0;
}

// Reads the raw text instead of asking SaveDataManager for the data, so the check sees the file
// exactly as it stands. A file that cannot be read counts as not sound and also returns 1.
int Validate() {
  const engine::DataFolder::ReadResult read =
      engine::DataFolder::ReadText(SaveDataManager::SaveFileName, FileManager::MaxFileSize);
  if (read.status != engine::DataFolder::ReadStatus::Read) {
    std::cout << SavePath() << ": " << read.error << "\n";
    return 1;
  }
  const std::vector<std::string> problems = SaveFileCheck::Problems(read.text);
  for (const std::string& problem : problems) std::cout << SavePath() << ": " << problem << "\n";
  if (problems.empty()) std::cout << SavePath() << ": sound\n";
  return problems.empty() ? 0 : 1;
}

}  // namespace

// Returns 2 for a command line it cannot use; otherwise the command's own result, 0 for success
// and 1 for failure.
int main(int argc, char** argv) {
  std::string command;
  app::LaunchOptions options;
  // The loop has no step of its own: Take moves i past an option and its value, and the command
  // branch adds one. A new branch must advance i or leave the function, or the loop never ends.
  for (int i = 1; i < argc;) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    // Of the front ends' options only these two mean something here.
    if (arg == "--data-dir" || arg == "--seed") {
      std::string error;
      if (options.Take(argc, argv, i, error) == app::LaunchOptions::Parse::Invalid) {
        std::cerr << "dustline-save: " << error << "\n";
        return 2;
      }
    } else if (command.empty() && arg.rfind("--", 0) != 0) {
      // Only the first bare word becomes the command; a second one falls through to the error
      // below. Only a leading "--" is refused here, so a word such as "-x" is taken as a command
      // and turned down later by name.
      command = arg;
      ++i;
    } else {
      std::cerr << "dustline-save: unexpected argument '" << arg << "'\n" << Usage;
      return 2;
    }
  }
  if (command.empty()) {
    std::cerr << "dustline-save: name a command: init, show or validate\n" << Usage;
    return 2;
  }
  if (!options.dataDir) {
    std::cerr << "dustline-save: " << command << " needs --data-dir DIR\n" << Usage;
    return 2;
  }
  // Both settings must be in place before a command runs: init draws the first-run player name
  // from the random source, and each command finds its file through the data folder.
  if (options.seed) engine::Random::InitState(*options.seed);
  engine::DataFolder::SetPath(*options.dataDir);
  if (command == "init") return Init();
  if (command == "show") return Show();
  if (command == "validate") return Validate();
  std::cerr << "dustline-save: unknown command '" << command << "'\n" << Usage;
  return 2;
}
