/*
 * Turns shared command-line options into fields and then into an opened world. A front end calls
 * Take repeatedly with its own index and handles whatever comes back as NotCommon itself. Values
 * are checked as they are taken, so a bad one stops the parse with a message that names the
 * option. OpenWorld then combines the fields with the folder search. The weapon names in the
 * parser, the messages and the usage text come from one enumeration, so they agree.
 */
#include "app/common/LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <system_error>

#include "app/common/ContentFolder.h"
#include "app/common/NumberArgument.h"
#include "app/common/PlayerDrivers.h"
#include "app/common/WorldBootstrap.h"

namespace app {
// Works on an option and its value as a pair: with "--seed 7" at index 3, Taken leaves index at 5.
// The caller must make sure that index is below argc.
LaunchOptions::Parse LaunchOptions::Take(int argc, char** argv, int& index, std::string& error) {
  const std::string_view option = argv[index];
  const bool common = option == "--scene" || option == "--content-dir" || option == "--data-dir" ||
                      option == "--seed" || option == "--frames" || option == "--player" || option == "--ads" ||
                      option == "--content-server" || option == "--weapon";
  // Leaving before the value is looked at keeps index in place and lets a front end have options
  // without a value. It also means that the last branch of the chain below can only be --frames.
  if (!common) return Parse::NotCommon;
  if (index + 1 >= argc) {
    error = std::string(option) + " needs a value";
    return Parse::Invalid;
  }
  // From here on index is past the value, even when the value turns out to be Invalid.
  const std::string_view value = argv[++index];
  ++index;
  // A number's own message says what an empty value should have been.
  if (value.empty() && option != "--seed" && option != "--frames") {
    error = std::string(option) + " needs a non-empty value";
    return Parse::Invalid;
  }
  if (option == "--scene") {
    scene = value;
  } else if (option == "--content-dir" || option == "--data-dir") {
    // Both folder options are refused early, before a world is opened over them.
    if (!CanBeFolder(value)) {
      error = std::string(option) + " needs a folder, but '" + std::string(value) + "' is a file or lies inside one";
      return Parse::Invalid;
    }
    if (option == "--content-dir") {
      contentDir = value;
    } else {
      dataDir = std::filesystem::path(value);
    }
  } else if (option == "--player") {
    player = value;
  } else if (option == "--ads") {
    const std::optional<AdPolicy::Kind> policy = AdPolicy::Parse(value);
    if (!policy) {
      error = "--ads knows " + std::string(AdPolicy::Names) + ", got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    ads = *policy;
  } else if (option == "--weapon") {
    weapon = ParseWeapon(value);
    if (!weapon) {
      error = "--weapon knows " + WeaponNames() + ", got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
  } else if (option == "--content-server") {
    if (!value.starts_with("http://") && !value.starts_with("https://")) {
      error = "--content-server needs an http:// or https:// URL, got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    contentServer = value;
  } else if (option == "--seed") {
    const std::optional<std::uint64_t> number = ParseNumberArgument<std::uint64_t>(value);
    if (!number) {
      error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    seed = number;
  } else {
    const std::optional<int> number = ParseNumberArgument<int>(value);
    // The parser's type admits negative numbers, so the lower bound is checked here; 0 is
    // accepted.
    if (!number || *number < 0) {
      error = "--frames needs a whole number from 0 to 2147483647, got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    frames = number;
  }
  return Parse::Taken;
}

std::unique_ptr<WorldBootstrap> LaunchOptions::OpenWorld(std::string_view program) const {
  const std::optional<std::filesystem::path> folder = ContentFolder::FindOrReport(contentDir, program);
  if (!folder) return nullptr;
  // The values are matched to the members of Options by position, so their order here must follow
  // its declaration.
  auto world = std::make_unique<WorldBootstrap>(WorldBootstrap::Options{*folder, dataDir, seed, contentServer, weapon});
  // Construction reports failure through IsReady, so a world that is not ready is dropped here and
  // the caller only has to test for null.
  if (!world->IsReady()) {
    std::cerr << program << ": the content folder " << *folder << " cannot be used (see the log)\n";
    return nullptr;
  }
  return world;
}

std::string LaunchOptions::Usage() {
  // Starting from a std::string makes each following + a string concatenation; two bare literals
  // could not be added.
  return std::string("  --scene KEY        open this scene: a build-list key, a file name under scenes/ or a content path\n"
         "  --content-dir DIR  the content folder (default: $DUSTLINE_CONTENT_DIR, else the first of ./content,\n"
         "                     content beside the program and the installed share/dustline/content)\n"
         "  --data-dir DIR     where saves and analytics go (default: $XDG_DATA_HOME/dustline)\n"
         "  --seed N           seed the random source (default: the clock)\n"
         "  --frames N         how many frames to run (1/60 s each when headless)\n"
         "  --player NAME      who steers the pointer: ") +
         PlayerDrivers::Names() + " (default: idle, nobody)\n" +
         "  --ads POLICY       how the player answers rewarded-ad offers: " + std::string(AdPolicy::Names) +
         " (default: skip)\n" +
         "  --content-server URL  fetch remote level content from this server (default: none, all local)\n" +
         "  --weapon NAME      the player holds this weapon: " + WeaponNames() + " (default: the inventory's)\n";
}

std::optional<UsableWeapon> LaunchOptions::ParseWeapon(std::string_view name) {
  // Relies on the enumerators running from 0 to UsableWeaponCount - 1 without gaps, as WeaponNames
  // does.
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    const auto weapon = static_cast<UsableWeapon>(kind);
    const std::string_view known = ToString(weapon);
    const auto sameLetter = [](char a, char b) {
      // The cast matters because tolower is undefined for negative values other than EOF, which a
      // plain char can hold for non-ASCII input.
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // Ranges of different length are unequal, so a mere beginning of a name does not match.
    if (std::ranges::equal(known, name, sameLetter)) return weapon;
  }
  return std::nullopt;
}

std::string LaunchOptions::WeaponNames() {
  std::string names;
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    if (kind > 0) names += ", ";
    for (const char letter : ToString(static_cast<UsableWeapon>(kind))) {
      names += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
  }
  return names;
}

// The data folder is made at the first save, so it need not exist yet, and a content folder that
// does not exist is content that does not load; but a path that is a file, or lies inside one, can
// be neither, and a run there would end as if all were well with nothing saved.
bool LaunchOptions::CanBeFolder(const std::filesystem::path& folder) {
  // Climbs from the path to its nearest existing ancestor and judges by that. For /tmp/new/saves
  // with only /tmp present, it reaches /tmp, a directory, and answers true. For /tmp/a.txt/saves
  // where a.txt is a file, it stops at a.txt and answers false. Making the path absolute first
  // gives a relative one ancestors to climb to.
  std::error_code error;
  std::filesystem::path at = std::filesystem::absolute(folder, error);
  // The root has no relative part, which ends the climb.
  while (!error && at.has_relative_path()) {
    const std::filesystem::file_status status = std::filesystem::status(at, error);
    if (std::filesystem::exists(status)) return std::filesystem::is_directory(status);
    // A missing path may leave an error behind, which would end the loop before the parent was
    // looked at.
    error.clear();
    at = at.parent_path();
  }
  return true;
}

}  // namespace app
