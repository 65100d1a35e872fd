/*
 * Describes the level catalogue to the content system, checks that its chain is closed, and finds
 * levels by build index or location. The check runs over the whole list and reports each faulty
 * entry. The two searches rely on it, as they dereference entries without a null test.
 */
#include "game/flow/LevelDataStorage.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/content/AssetCheck.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"

void LevelDataStorage::Describe(engine::TypeBuilder<LevelDataStorage>& type) {
  type.Field("_levels", &LevelDataStorage::_levels).Check(&LevelDataStorage::CheckChain);
}

void LevelDataStorage::CheckChain(engine::AssetCheck& check) const {
  std::vector<std::string> paths;
  // Collected up front because a level may link to one listed after it. A null entry adds an empty
  // string so that paths[i] still belongs to _levels[i].
  for (const auto& level : _levels) paths.push_back(level ? check.Assets().PathOf(*level) : std::string());
  for (std::size_t i = 0; i < _levels.size(); ++i) {
    const std::string field = "_levels[" + std::to_string(i) + "]";
    if (!_levels[i]) {
      check.Error(field, "the catalogue lists levels, not null");
      continue;
    }
    // Named by the level's file and field, as the author fixes it there.
    const std::string level = paths[i] + ": _nextLevel: ";
    const std::string& next = _levels[i]->NextLevelPath();
    // Tested before the search, where an empty path could match the empty string of a null entry.
    if (next.empty()) {
      check.Error(field, level + "every level needs a next level (the chain has no end)");
    } else if (std::ranges::find(paths, std::filesystem::path(next).lexically_normal().generic_string()) ==
               paths.end()) {
      check.Error(field, level + "\"" + next + "\" is not listed in the catalogue");
    }
  }
}

const LevelData* LevelDataStorage::GetLevelByIndex(int index) const {
  for (const auto& level : _levels) {
    if (level->BuildIndex() == index) return level.get();
  }
  return nullptr;
}

const LevelData* LevelDataStorage::GetLevelByLocation(LevelLocation location) const {
  for (const auto& level : _levels) {
    if (level->Location() == location) return level.get();
  }
  return nullptr;
}
