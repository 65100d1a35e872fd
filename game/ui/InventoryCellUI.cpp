/*
 * Draws one item into a cell's widgets and reports clicks on it. The SetData overloads narrow down
 * to the one taking a text, which does the drawing once the required references are known to be
 * set. A click only raises OnCellSelected with this cell; the listener decides what is selected
 * and calls SetSelected.
 */
#include "game/ui/InventoryCellUI.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemData.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/UiPicture.h"

void InventoryCellUI::Describe(engine::TypeBuilder<InventoryCellUI>& type) {
  type.Field("_iconImage", &InventoryCellUI::_iconImage)
      .Field("_countText", &InventoryCellUI::_countText)
      .Field("_nameText", &InventoryCellUI::_nameText)
      .Field("_backImage", &InventoryCellUI::_backImage)
      .Field("_selectedBack", &InventoryCellUI::_selectedBack)
      .Field("_notSelectedBack", &InventoryCellUI::_notSelectedBack)
      .Operation("HandleClick", &InventoryCellUI::HandleClick);
}

void InventoryCellUI::Awake() { Complete(); }

bool InventoryCellUI::Complete() {
  if (!_checked) {
    _checked = true;
    // Lists the references that are used below without a test of their own. _nameText is left out
    // because it is optional and tested where it is used.
    _complete = AuthoredReferences::AllSet(*this, "InventoryCellUI",
                                           {{"_iconImage", bool(_iconImage)},
                                            {"_countText", bool(_countText)},
                                            {"_backImage", bool(_backImage)}});
  }
  return _complete;
}

std::string InventoryCellUI::Name() const { return _data ? _data->NameText() : std::string(); }

void InventoryCellUI::SetData(const ItemData* data) {
  // Stored before the call because GetItemCount reads _data, and the count is worked out before
  // the overload below runs.
  _data = data;
  SetData(data, GetItemCount());
}

void InventoryCellUI::SetData(const ItemData* data, int count) { SetData(data, std::to_string(count)); }

void InventoryCellUI::SetData(const ItemData* data, const std::string& text) {
  _data = data;
  // The item is kept even when the cell cannot draw, so Data and Name still answer. A null item
  // leaves the widgets showing what they showed before.
  if (!Complete() || !_data) return;
  _iconImage->SetColor(engine::Colors::White);
  UiPicture::Show(*_iconImage, _data->Icon());
  if (_nameText) _nameText->SetText(_data->NameText());
  _countText->SetText(text);
}

int InventoryCellUI::GetItemCount() const {
  // Zero also stands for a cell without an item and for a game without an inventory.
  return _data && GameManager::Inventory() ? GameManager::Inventory()->GetItemCount(_data->Name()) : 0;
}

void InventoryCellUI::SetSelected(bool flag) {
  if (Complete()) UiPicture::Show(*_backImage, flag ? _selectedBack : _notSelectedBack);
}

void InventoryCellUI::HandleClick() { OnCellSelected.Invoke(*this); }
