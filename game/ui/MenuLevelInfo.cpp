/*
 * Fills the menu's progress panel once, in Start, from the saved progress and the level catalogue;
 * nothing is refreshed later. The saved last and current build indices are looked up as levels.
 * The current one supplies the location for the three location icons and the stage for the row of
 * markers, while the last one only helps decide whether a previous location is shown.
 */
#include "game/ui/MenuLevelInfo.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelDataStorage.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/UiPicture.h"

namespace {

// The chain of locations is a loop: the city leads back into the desert.
LevelLocation Before(LevelLocation location) {
  switch (location) {
    case LevelLocation::Desert:
      return LevelLocation::City;
    case LevelLocation::Forest:
      return LevelLocation::Desert;
    case LevelLocation::City:
      return LevelLocation::Forest;
  }
  // Reached only by a value outside the three enumerators. Without a default case, compilers can
  // warn when a location is added and not handled here.
  return LevelLocation::Desert;
}

LevelLocation After(LevelLocation location) {
  // The exact inverse of Before, so a new location has to be fitted into both switches.
  switch (location) {
    case LevelLocation::Desert:
      return LevelLocation::Forest;
    case LevelLocation::Forest:
      return LevelLocation::City;
    case LevelLocation::City:
      return LevelLocation::Desert;
  }
  return LevelLocation::Desert;
}

}  // namespace

void MenuLevelInfo::Describe(engine::TypeBuilder<MenuLevelInfo>& type) {
  type.Field("_levelInfo", &MenuLevelInfo::_levelInfo)
      .Field("_levelIcons", &MenuLevelInfo::_levelIcons)
      .Field("_stageIcons", &MenuLevelInfo::_stageIcons)
      .Field("_storage", &MenuLevelInfo::_storage)
      .Field("_activeStageIcon", &MenuLevelInfo::_activeStageIcon)
      .Field("_unactiveStageIcon", &MenuLevelInfo::_unactiveStageIcon);
}

void MenuLevelInfo::Awake() {
  // Exactly three location icons are required because ShowLocations indexes 0 to 2 unchecked. The
  // stage icons are left out of the check, as ShowStages copes with an empty row and with unset
  // entries.
  _complete = AuthoredReferences::AllSet(*this, "MenuLevelInfo",
                                         {{"_levelInfo", bool(_levelInfo)},
                                          {"_levelIcons", _levelIcons.size() == 3 && _levelIcons[0] && _levelIcons[1] &&
                                                              _levelIcons[2]},
                                          {"_storage", bool(_storage)}});
  GameManager::Initialize();
}

void MenuLevelInfo::Start() {
  if (!_complete) return;
  const LevelDataManager& progress = *GameManager::LevelDataManager();
  // Has to precede the lookups: 0 means the tutorial, which the menu opens without consulting the
  // catalogue.
  if (progress.CurrentLevelIndex == 0) {
    _levelInfo->SetActive(false);
    return;
  }
  const LevelData* last = _storage->GetLevelByIndex(progress.LastLevelIndex);
  const LevelData* current = _storage->GetLevelByIndex(progress.CurrentLevelIndex);
  // If both lookups fail, the error names the last index only.
  if (!last || !current) {
    engine::Log::Error("MenuLevelInfo on '", gameObject().Name(), "': the level catalogue has no level with build index ",
                       last ? progress.CurrentLevelIndex : progress.LastLevelIndex);
    _levelInfo->SetActive(false);
    return;
  }
  ShowLocations(progress, *last, *current);
  ShowStages(*current);
}

void MenuLevelInfo::ShowLocations(const LevelDataManager& progress, const LevelData& last, const LevelData& current) {
  // Only the very first location of the first loop has nothing before it.
  const bool desertBehind = last.Location() == LevelLocation::Desert;
  // False only when the last and the current level are both in the desert and the loop number is
  // below 1. In loop 0 a current forest makes it true through the second term; in loop 1 two
  // desert levels make it true through the first.
  const bool showPrevious = (progress.LevelLoopNumber >= 1 && desertBehind) ||
                            current.Location() != LevelLocation::Desert || !desertBehind;
  // The icon's parent is switched, so whatever else sits under it goes too; an icon without a
  // parent is switched itself.
  engine::Transform* previousHolder = _levelIcons[0]->transform().Parent();
  engine::GameObject& previous = previousHolder ? previousHolder->gameObject() : _levelIcons[0]->gameObject();
  previous.SetActive(showPrevious);
  if (showPrevious) {
    // Taken from the chain, not from `last`: with the forest current, this is the desert. If the
    // catalogue has no level there, the icon keeps its picture.
    if (const LevelData* before = _storage->GetLevelByLocation(Before(current.Location()))) {
      UiPicture::Show(*_levelIcons[0], before->DefaultIcon());
    }
  }
  UiPicture::Show(*_levelIcons[1], current.HighlightedIcon());
  if (const LevelData* after = _storage->GetLevelByLocation(After(current.Location()))) {
    UiPicture::Show(*_levelIcons[2], after->DisabledIcon());
  }
}

void MenuLevelInfo::ShowStages(const LevelData& current) {
  for (std::size_t i = 0; i < _stageIcons.size(); ++i) {
    engine::Image* icon = _stageIcons[i].Get();
    // An unset entry still takes up its index, so the icons after it keep their stages.
    if (!icon) continue;
    const int stage = static_cast<int>(i);
    // Stages count from 1 and icons from 0: at stage 2, icons 0 and 1 are active and icon 2 is
    // not. Icon 1, the latest stage reached, also gets the trigger.
    UiPicture::Show(*icon, stage < current.Stage() ? _activeStageIcon : _unactiveStageIcon);
    if (stage == current.Stage() - 1) {
      if (engine::Animator* animator = icon->GetComponent<engine::Animator>()) animator->SetTrigger(StageTrigger);
    }
  }
}
