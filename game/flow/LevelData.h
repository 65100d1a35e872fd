#pragma once

#include <string>

#include "game/flow/LevelLocation.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The description of one level of the chain (a data asset). Levels link to the level played after
// them; the last level links back into the chain, so every level has a next one.
//
// The chain is a loop, which shared asset references cannot hold (the content system refuses
// cycles), so the next level is kept as its content path and looked up in GameContent's database,
// the one that loaded the catalogue; LevelDataStorage checks that every link stays inside it.
class LevelData {
 public:
  static void Describe(engine::TypeBuilder<LevelData>& type);

  // The key the level's scene is loaded (and downloaded) by.
  const std::string& Scene() const { return _scene; }
  // The stage within its location, counted from 1 (0 for the tutorial, which has none).
  int Stage() const { return _stage; }
  // The scene's index in the build list: the level's identity in the saved progress.
  int BuildIndex() const { return _buildIndex; }
  // Never null for a level of a loaded catalogue (it refuses a chain with a loose end).
  const LevelData* NextLevel() const;
  // "assets/levels/desert_2.json", or empty.
  const std::string& NextLevelPath() const { return _nextLevel; }
  // Picture paths for the menu's location strip.
  const std::string& DefaultIcon() const { return _defaultIcon; }
  const std::string& DisabledIcon() const { return _disabledIcon; }
  const std::string& HighlightedIcon() const { return _highlightedIcon; }
  LevelLocation Location() const { return _location; }

 private:
  std::string _scene;
  int _stage = 0;
  int _buildIndex = 0;
  std::string _nextLevel;
  std::string _defaultIcon;
  std::string _disabledIcon;
  std::string _highlightedIcon;
  LevelLocation _location = LevelLocation::Desert;
};
