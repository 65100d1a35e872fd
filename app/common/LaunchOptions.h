#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/AdPolicy.h"
#include "game/items/UsableWeapon.h"

namespace app {

class WorldBootstrap;

// The command-line options both front ends take:
//
//   --scene KEY        a build-list key, a scene file's name under scenes/, or its content path
//   --content-dir DIR  else found by ContentFolder::Find; refused when it is a file or inside one
//   --data-dir DIR     else the platform's data folder; refused when it is a file or inside one
//   --seed N           else seeded from the clock
//   --frames N         how many frames to run (1/60 s each when headless)
//   --player NAME      who steers the pointer ("idle": nobody)
//   --ads POLICY       how the player answers ad offers: watch, close-early or skip (the default)
//   --content-server URL  where remote content comes from (http:// or https://); else all is local
//   --weapon NAME      the weapon the player holds in every scene, in place of the inventory's choice
struct LaunchOptions {
  enum class Parse { Taken, NotCommon, Invalid };

  std::string scene;
  std::filesystem::path contentDir;  // empty unless given: ContentFolder::Find takes it from there
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<int> frames;
  std::string player = "idle";
  AdPolicy::Kind ads = AdPolicy::Kind::Skip;
  std::string contentServer;
  std::optional<UsableWeapon> weapon;

  // Reads the option at argv[index] (and its value, moving index past it). NotCommon leaves index
  // alone for the front end's own options; Invalid puts the reason in `error`.
  Parse Take(int argc, char** argv, int& index, std::string& error);

  // The world over the content folder these options lead to (ContentFolder::Find), or null when
  // there is none or it cannot be used, with the reason on stderr after the program's name.
  std::unique_ptr<WorldBootstrap> OpenWorld(std::string_view program) const;

  // The lines of a usage text that describe these options.
  static std::string Usage();

  // False when `folder` is a file or lies inside one, so that it can never be a folder; a path
  // that does not exist yet can still become one.
  static bool CanBeFolder(const std::filesystem::path& folder);
  // The weapon of this name, any letter case; null for none.
  static std::optional<UsableWeapon> ParseWeapon(std::string_view name);
  // Every weapon name, lower case, separated by ", ".
  static std::string WeaponNames();
};

}  // namespace app
