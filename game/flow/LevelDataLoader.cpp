/*
 * Builds the level storage from a catalogue file and the level files it lists. The first pass
 * reads each level; the second looks at the next level each one names. Problems from both passes
 * gather in one list, and the storage is returned only if that list is empty.
 */
#include "game/flow/LevelDataLoader.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/AssetReader.h"

std::unique_ptr<LevelDataStorage> LevelDataLoader::LoadStorage(std::string_view assetPath) {
  std::vector<std::string> errors;
  std::optional<AssetReader> catalogue = AssetReader::Open(assetPath, errors);
  std::vector<std::string> paths;
  // A catalogue that does not open leaves `paths` empty, so both loops below have nothing to do.
  if (catalogue) {
    catalogue->StringList("_levels", paths);
    catalogue->Finish();
  }

  auto storage = std::make_unique<LevelDataStorage>();
  // Per loaded level: its own path, its next level's path (resolved once all are loaded) and its
  // file for messages.
  std::vector<std::string> loadedPaths;
  // These lists run parallel to the storage's levels: index i means the same level in each of
  // them.
  std::vector<std::string> nextPaths;
  std::vector<std::string> contexts;
  for (const std::string& path : paths) {
    std::optional<AssetReader> in = AssetReader::Open(path, errors);
    // Skipped before anything is appended, which keeps the parallel lists the same length. With
    // three paths and the second unreadable, index 1 is the third path's level everywhere.
    if (!in) continue;
    auto level = std::make_unique<LevelData>();
    std::string next;
    in->String("_scene", level->_scene);
    in->Int("_stage", level->_stage);
    in->Int("_buildIndex", level->_buildIndex);
    in->String("_nextLevel", next);
    in->String("_defaultIcon", level->_defaultIcon);
    in->String("_disabledIcon", level->_disabledIcon);
    in->String("_highlightedIcon", level->_highlightedIcon);
    in->Enum("_location", level->_location, LevelLocationFromString);
    in->Finish();
    storage->_levels.push_back(std::move(level));
    loadedPaths.push_back(path);
    nextPaths.push_back(std::move(next));
    contexts.push_back(in->Context());
  }

  for (std::size_t i = 0; i < storage->_levels.size(); ++i) {
    const std::string& next = nextPaths[i];
    if (next.empty()) {
      errors.push_back(contexts[i] + ": _nextLevel: every level needs a next level (the chain has no end)");
      continue;
    }
    for (std::size_t j = 0; j < loadedPaths.size() && !storage->_levels[i]->_nextLevel; ++j) {
      if (loadedPaths[j] == next) storage->_levels[i]->_nextLevel = storage->_levels[j].get();
    }
    if (!storage->_levels[i]->_nextLevel) {
      errors.push_back(contexts[i] + ": _nextLevel: '" + next + "' is not listed in the catalogue " + std::string(assetPath));
    }
  }

  // Checked last so that one run logs the problems of all the files, not just the first one found.
  if (!errors.empty()) {
    for (const std::string& error : errors) engine::Log::Error(error);
    return nullptr;
  }
  return storage;
}
