#pragma once

#include <string>

#include "game/items/ItemName.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// The description of one item kind for the screens (a data asset): its shown name, description
// and icon.
class ItemData {
 public:
  static void Describe(engine::TypeBuilder<ItemData>& type);

  ItemName Name() const { return _name; }
  const std::string& NameText() const { return _nameText; }
  const std::string& Description() const { return _description; }
  // Picture path.
  const std::string& Icon() const { return _icon; }

 private:
  ItemName _name = ItemName::Silver;
  std::string _nameText;
  std::string _description;
  std::string _icon;
};
