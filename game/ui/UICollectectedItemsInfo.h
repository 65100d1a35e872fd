#pragma once

#include <memory>
#include <vector>

#include "engine/content/AuthoredEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class InventoryCellUI;
class ItemDataStorage;

namespace engine {
class Image;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The victory screen's loot list: one row (an item cell) per kind of item the level yielded, and
// an offer to double the loot once for an ad ("Double_Loot"). Doubling grants the loot a second
// time at once and counts the rows up from the old counts to the doubled ones over one second of
// game time. The ad's callback doubles whether or not the ad was watched to its end.
class UICollectectedItemsInfo : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UICollectectedItemsInfo>& type);

  static constexpr const char* PlacementName = "Double_Loot";
  static constexpr float RowHeight = 275.0f;    // canvas units
  static constexpr float CountUpSeconds = 1.0f;  // of game time

  // Authored listeners.
  engine::AuthoredEvent OnDoublingStarted;
  engine::AuthoredEvent OnDoublingEnd;

  void Awake() override;
  void Start() override;

  // Bound to buttons.
  void DoubleLoot();
  void LoadMainMenu();

  const std::vector<engine::Ref<InventoryCellUI>>& Cells() const { return _cells; }
  bool Doubled() const { return _doubled; }

 private:
  void CreateCells();
  void UpdateCellsInfo();
  void StartDoubling();
  engine::Routine LoadingAnimation();
  engine::Routine DoublingLoot();

  std::shared_ptr<const ItemDataStorage> _data;
  engine::TemplateRef _cellTemplate;
  engine::Ref<engine::RectTransform> _content;
  engine::Ref<engine::Image> _loadingIcon;
  engine::Ref<engine::Image> _playIcon;
  std::vector<engine::Ref<InventoryCellUI>> _cells;
  bool _doubled = false;
  bool _complete = false;
};
