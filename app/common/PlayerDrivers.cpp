/*
 * Maps player names to factories in one constant table; lookup and name listing both walk it, so
 * they cannot disagree.
 */
#include "app/common/PlayerDrivers.h"

#include <array>

#include "app/common/IdlePlayer.h"
#include "app/common/ScriptedPlayer.h"

namespace app {
namespace {

struct Entry {
  std::string_view name;
  // A plain function pointer: the captureless lambdas below convert to it only because they return
  // exactly this base-class pointer type.
  std::unique_ptr<PlayerDriver> (*make)(AdPolicy ads, bool mouseIsThePlayer);
};

constexpr std::array Table{
    Entry{"idle",
          [](AdPolicy ads, bool mouseIsThePlayer) {
            // The flag is inverted here: a mouse that is the player passes false.
            return std::unique_ptr<PlayerDriver>(std::make_unique<IdlePlayer>(ads, !mouseIsThePlayer));
          }},
    Entry{"scripted",
          [](AdPolicy ads, bool /*mouseIsThePlayer*/) {
            return std::unique_ptr<PlayerDriver>(std::make_unique<ScriptedPlayer>(ads));
          }},
};

}  // namespace

std::unique_ptr<PlayerDriver> PlayerDrivers::Make(std::string_view name, AdPolicy ads, bool mouseIsThePlayer) {
  for (const Entry& entry : Table) {
    // The match is exact and case-sensitive, so "Idle" yields null.
    if (entry.name == name) return entry.make(ads, mouseIsThePlayer);
  }
  return nullptr;
}

std::string PlayerDrivers::Names() {
  std::string names;
  for (const Entry& entry : Table) {
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

}  // namespace app
