#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class InventoryCellUI;
class ItemDataStorage;

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The inventory screen: one cell per item kind held (in the kinds' order, from the first cell),
// and a detail area with the picture and name of the selected cell's item. It is filled once, at
// creation: nothing on this screen changes the stock, so nothing is saved either.
class InventoryUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<InventoryUI>& type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The cells among the screen's children, in child order.
  const std::vector<engine::Ref<InventoryCellUI>>& Cells() const { return _cells; }
  InventoryCellUI* SelectedCell() const { return _selectedCell.Get(); }

  void SelectCell(InventoryCellUI& cell);
  void HandleCellSelected(InventoryCellUI& cell);
  void LoadMainMenu();

 private:
  void FillCells();

  std::shared_ptr<const ItemDataStorage> _dataStorage;
  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Image> _selectedItemImage;
  std::vector<engine::Ref<InventoryCellUI>> _cells;
  engine::Ref<InventoryCellUI> _selectedCell;
  bool _complete = false;
};
