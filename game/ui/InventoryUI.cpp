/*
 * Lays the held items out over the screen's cells and shows the selected one in detail. Awake
 * gathers and subscribes to the cells, fills them from the inventory and selects the first. Later
 * clicks arrive through HandleCellSelected, which moves the selection held in _selectedCell. When
 * a required reference is missing, the cells stay unfilled and nothing can be selected.
 */
#include "game/ui/InventoryUI.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemData.h"
#include "game/items/ItemDataStorage.h"
#include "game/items/ItemName.h"
#include "game/monetisation/AnalyticsEventsHandler.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/MainMenuLoader.h"
#include "game/ui/UiPicture.h"

void InventoryUI::Describe(engine::TypeBuilder<InventoryUI>& type) {
  type.Field("_dataStorage", &InventoryUI::_dataStorage)
      .Field("_itemNameText", &InventoryUI::_itemNameText)
      .Field("_selectedItemImage", &InventoryUI::_selectedItemImage)
      .Operation("LoadMainMenu", &InventoryUI::LoadMainMenu);
}

void InventoryUI::Awake() {
  // Comes first because FillCells dereferences the game's inventory.
  GameManager::Initialize();
  _complete = AuthoredReferences::AllSet(*this, "InventoryUI",
                                         {{"_dataStorage", _dataStorage != nullptr},
                                          {"_itemNameText", bool(_itemNameText)},
                                          {"_selectedItemImage", bool(_selectedItemImage)}});
  std::vector<InventoryCellUI*> cells;
  GetComponentsInChildren(cells, true);
  for (InventoryCellUI* cell : cells) {
    _cells.emplace_back(cell);
    // Subscribed even on an incomplete screen; SelectCell then ignores the click.
    cell->OnCellSelected.Add(this, &InventoryUI::HandleCellSelected);
  }
  if (!_complete) return;
  FillCells();
  // The first cell is selected even when nothing is held; the detail area is then cleared.
  if (!_cells.empty()) SelectCell(*_cells.front());
}

void InventoryUI::FillCells() {
  const Inventory& inventory = *GameManager::Inventory();
  std::size_t next = 0;
  // Walks the kinds upward from 0 and ends at the first value without a name, so the values must
  // have no gaps. If only kinds 0, 2 and 5 are held and described, they take cells 0, 1 and 2.
  // Kinds beyond the last cell are not shown.
  for (int value = 0; !ToString(static_cast<ItemName>(value)).empty() && next < _cells.size(); ++value) {
    const auto kind = static_cast<ItemName>(value);
    if (inventory.GetItemCount(kind) == 0) continue;
    // A kind the storage does not describe has nothing to show; it takes no cell.
    if (const ItemData* data = _dataStorage->GetData(kind)) _cells[next++]->SetData(data);
  }
}

void InventoryUI::Start() {
  if (AnalyticsEventsHandler::Instance) AnalyticsEventsHandler::Instance->SendInventoryVisited("Visited");
}

void InventoryUI::OnDestroy() {
  for (const auto& cell : _cells) {
    // A cell may already have been destroyed along with the screen, so each reference is tested.
    if (cell) cell->OnCellSelected.Remove(this, &InventoryUI::HandleCellSelected);
  }
}

void InventoryUI::SelectCell(InventoryCellUI& cell) {
  if (!_complete) return;
  _selectedCell = &cell;
  cell.SetSelected(true);
  if (const ItemData* item = cell.Data()) {
    _selectedItemImage->SetColor(engine::Colors::White);
    UiPicture::Show(*_selectedItemImage, item->Icon());
    _itemNameText->SetText(item->NameText());
  } else {
    // A clear colour keeps the image from showing as a blank box once it has no picture.
    _selectedItemImage->SetColor(engine::Colors::Clear);
    UiPicture::Clear(*_selectedItemImage);
    _itemNameText->SetText({});
  }
}

void InventoryUI::HandleCellSelected(InventoryCellUI& cell) {
  // The old cell is deselected before the new one is selected, so clicking the selected cell again
  // leaves it selected.
  if (InventoryCellUI* selected = _selectedCell.Get()) selected->SetSelected(false);
  SelectCell(cell);
}

void InventoryUI::LoadMainMenu() { MainMenuLoader::LoadMainMenu(world()); }
