#include "app/common/LaunchOptions.h"

#include <charconv>
#include <iostream>
#include <string_view>

#include "app/common/ContentFolder.h"
#include "app/common/PlayerDrivers.h"
#include "app/common/WorldBootstrap.h"

namespace app {
namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

LaunchOptions::Parse LaunchOptions::Take(int argc, char** argv, int& index, std::string& error) {
  const std::string_view option = argv[index];
  const bool common = option == "--scene" || option == "--content-dir" || option == "--data-dir" ||
                      option == "--seed" || option == "--frames" || option == "--player";
  if (!common) return Parse::NotCommon;
  if (index + 1 >= argc) {
    error = std::string(option) + " needs a value";
    return Parse::Invalid;
  }
  const std::string_view value = argv[++index];
  ++index;
  if (value.empty()) {
    error = std::string(option) + " needs a non-empty value";
    return Parse::Invalid;
  }
  if (option == "--scene") {
    scene = value;
  } else if (option == "--content-dir") {
    contentDir = value;
  } else if (option == "--data-dir") {
    dataDir = std::filesystem::path(value);
  } else if (option == "--player") {
    player = value;
  } else if (option == "--seed") {
    std::uint64_t number = 0;
    if (!ParseWhole(value, number)) {
      error = "--seed needs a non-negative whole number, got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    seed = number;
  } else {
    int number = 0;
    if (!ParseWhole(value, number) || number < 0) {
      error = "--frames needs a non-negative whole number, got '" + std::string(value) + "'";
      return Parse::Invalid;
    }
    frames = number;
  }
  return Parse::Taken;
}

std::unique_ptr<WorldBootstrap> LaunchOptions::OpenWorld(std::string_view program) const {
  const std::optional<std::filesystem::path> folder = ContentFolder::FindOrReport(contentDir, program);
  if (!folder) return nullptr;
  auto world = std::make_unique<WorldBootstrap>(WorldBootstrap::Options{*folder, dataDir, seed});
  if (!world->IsReady()) {
    std::cerr << program << ": the content folder " << *folder << " cannot be used (see the log)\n";
    return nullptr;
  }
  return world;
}

std::string LaunchOptions::Usage() {
  return std::string("  --scene KEY        open this scene: a build-list key, a file name under scenes/ or a content path\n"
         "  --content-dir DIR  the content folder (default: $DUSTLINE_CONTENT_DIR, else the first of ./content,\n"
         "                     content beside the program and the installed share/dustline/content)\n"
         "  --data-dir DIR     where saves and analytics go (default: $XDG_DATA_HOME/dustline)\n"
         "  --seed N           seed the random source (default: the clock)\n"
         "  --frames N         how many frames to run (1/60 s each when headless)\n"
         "  --player NAME      who steers the pointer: ") +
         PlayerDrivers::Names() + " (default: idle, nobody)\n";
}

}  // namespace app
