#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ItemData;

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// One item cell: an item's picture with a count or a short text under it, and optionally its
// name. The inventory screen shows the held counts in them, the upgrade panel the costs.
class InventoryCellUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<InventoryCellUI>& type);

  engine::Event<InventoryCellUI&> OnCellSelected;

  void Awake() override;

  // Null while the cell shows no item.
  const ItemData* Data() const { return _data; }
  engine::Text* TextUI() const { return _countText.Get(); }
  // The item's display name; empty while the cell shows no item.
  std::string Name() const;

  // The item (an asset, which outlives the screens that show it) with the count held in the
  // inventory, a given count or a given text.
  void SetData(const ItemData* data);
  void SetData(const ItemData* data, int count);
  void SetData(const ItemData* data, const std::string& text);
  int GetItemCount() const;
  void SetSelected(bool flag);
  void HandleClick();

 private:
  // Checked once, on first need: the screen that fills its cells may wake before them.
  bool Complete();

  const ItemData* _data = nullptr;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _countText;
  engine::Ref<engine::Text> _nameText;  // optional: cells without it show no name
  engine::Ref<engine::Image> _backImage;
  std::string _selectedBack;
  std::string _notSelectedBack;
  bool _checked = false;
  bool _complete = false;
};
