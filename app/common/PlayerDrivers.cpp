#include "app/common/PlayerDrivers.h"

#include <array>

#include "app/common/IdlePlayer.h"
#include "app/common/ScriptedPlayer.h"

namespace app {
namespace {

struct Entry {
  std::string_view name;
  std::unique_ptr<PlayerDriver> (*make)(AdPolicy ads);
};

constexpr std::array Table{
    Entry{"idle", [](AdPolicy ads) { return std::unique_ptr<PlayerDriver>(std::make_unique<IdlePlayer>(ads)); }},
    Entry{"scripted",
          [](AdPolicy ads) { return std::unique_ptr<PlayerDriver>(std::make_unique<ScriptedPlayer>(ads)); }},
};

}  // namespace

std::unique_ptr<PlayerDriver> PlayerDrivers::Make(std::string_view name, AdPolicy ads) {
  for (const Entry& entry : Table) {
    if (entry.name == name) return entry.make(ads);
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
