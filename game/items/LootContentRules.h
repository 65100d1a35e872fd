#pragma once

#include <filesystem>

namespace engine {
class ContentErrors;
}

// What the content checker asks of every scene's loot distribution beyond the field kinds: each
// chest group can hold its loot. A chest holds one pickup, so a group needs a chest for every
// kind of loot it shares out and no chest may be dealt twice; every kind needs an amount, and a
// template holding a CollectableItem to carry it.
struct LootContentRules {
  // Checks every scene under `contentRoot`/scenes; problems read
  // "scenes/x.json: Object/ItemsDistributionSystem._groups[0]: what is wrong".
  static void Check(const std::filesystem::path& contentRoot, engine::ContentErrors& errors);
};
