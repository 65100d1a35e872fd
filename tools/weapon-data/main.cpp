// dustline-weapon-data: the content author's operations on weapon data assets.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/LaunchOptions.h"
#include "game/flow/GameContent.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponDataWriter.h"

namespace {

constexpr const char* Usage =
    "usage: dustline-weapon-data [--content-dir DIR] <operation> <weapon>...\n"
    "  DIR is the content folder (default: the one the game would open)\n"
    "  reset-upgrades         ten neutral upgrade entries costing nothing, the item\n"
    "                         Datas/Items/Cup three times as the required items\n"
    "  set-damage-multiplier  multipliers climb linearly from the first entry's to the last's\n"
    "  show-items-sum         print how many items a full upgrade costs\n"
    "  <weapon> is a weapon name (Railgun) or an asset path (Datas/Weapons/Railgun).\n";

// Tests the prefix first and hands a path back unchanged, without checking that such an asset
// exists. An empty result means the text is neither a path nor a known weapon name.
std::string AssetPathOf(const std::string& weapon) {
  if (weapon.starts_with(GameContent::ResourcePrefix)) return weapon;
  if (const std::optional<UsableWeapon> kind = UsableWeaponFromString(weapon)) return WeaponData::ResourcePath(*kind);
  return {};
}

// Applies the operation to one weapon asset; false on any failure (already reported).
bool Apply(const std::string& operation, const std::string& weapon) {
  const std::string path = AssetPathOf(weapon);
  if (path.empty()) {
    std::cerr << "dustline-weapon-data: '" << weapon << "' is neither a weapon name nor a Datas/ path\n";
    return false;
  }
  const std::shared_ptr<const WeaponData> asset = GameContent::Load<WeaponData>(path);
  if (!asset) return false;
  if (operation == "show-items-sum") {
    asset->ShowItemsSum();
    return true;
  }
  // The loaded asset is shared and const, so the edit is made on a copy. Nothing is written unless
  // the edit succeeds.
  WeaponData edited = *asset;
  if (operation == "reset-upgrades") {
    if (!edited.ResetUpgrades()) return false;
  } else {
    // Stands for set-damage-multiplier alone, because main lets only three operations through. A
    // new operation needs a branch here as well as a place in main's test, or it would run this
    // one.
    edited.SetDamageMultiplier();
  }
  return WeaponDataWriter::WriteUpgradeTable(path, edited);
}

}  // namespace

// Returns 2 for a bad command line, 1 when no content folder is found or a weapon fails, and 0
// when each weapon succeeded.
int main(int argc, char** argv) {
  app::LaunchOptions options;
  int first = 1;  // the operation's place, after the options
  // Options count only before the operation: the first argument without a dash ends the loop. Take
  // moves `first` past the option and its value, so the loop needs no step.
  while (first < argc && std::string_view(argv[first]).starts_with("-")) {
    const std::string_view arg = argv[first];
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      return 0;
    }
    // Of the front ends' options only the content folder means something here.
    if (arg != "--content-dir") {
      std::cerr << "dustline-weapon-data: unknown option '" << arg << "'\n" << Usage;
      return 2;
    }
    std::string error;
    if (options.Take(argc, argv, first, error) == app::LaunchOptions::Parse::Invalid) {
      std::cerr << "dustline-weapon-data: " << error << "\n";
      return 2;
    }
  }
  const std::vector<std::string> args(argv + first, argv + argc);
  if (args.empty()) {
    std::cerr << "dustline-weapon-data: name an operation\n" << Usage;
    return 2;
  }
  const std::string operation = args[0];
  // Settled before the content folder is opened, so a mistyped operation touches no asset.
  if (operation != "reset-upgrades" && operation != "set-damage-multiplier" && operation != "show-items-sum") {
    std::cerr << "dustline-weapon-data: unknown operation '" << operation << "'\n" << Usage;
    return 2;
  }
  if (args.size() < 2) {
    std::cerr << "dustline-weapon-data: name at least one weapon\n" << Usage;
    return 2;
  }
  const std::optional<std::filesystem::path> folder =
      app::ContentFolder::FindOrReport(options.contentDir, "dustline-weapon-data");
  if (!folder) return 1;
  // Must come before the first Apply, which loads its asset through GameContent.
  GameContent::SetFolder(*folder);
  bool ok = true;
  // Apply stands left of && so that it runs even after an earlier failure. If the second of three
  // weapons fails, the third is still processed and the exit code is 1; weapons already written
  // stay written.
  for (std::size_t i = 1; i < args.size(); ++i) ok = Apply(operation, args[i]) && ok;
  return ok ? 0 : 1;
}
