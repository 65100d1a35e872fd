#include "game/flow/LevelData.h"

#include "engine/content/TypeBuilder.h"
#include "game/flow/GameContent.h"

void LevelData::Describe(engine::TypeBuilder<LevelData>& type) {
  type.Field("_scene", &LevelData::_scene)
      .Field("_stage", &LevelData::_stage)
      .Field("_buildIndex", &LevelData::_buildIndex)
      .Field("_nextLevel", &LevelData::_nextLevel)
      .Field("_defaultIcon", &LevelData::_defaultIcon)
      .Field("_disabledIcon", &LevelData::_disabledIcon)
      .Field("_highlightedIcon", &LevelData::_highlightedIcon)
      .Field("_location", &LevelData::_location);
}

const LevelData* LevelData::NextLevel() const {
  if (_nextLevel.empty()) return nullptr;
  // The database keeps every asset it loaded, so the pointer stays valid while it serves.
  return GameContent::Assets().Load<LevelData>(_nextLevel).get();
}
