#pragma once

#include <string>

#include "game/items/ItemName.h"

// The description of one item kind for the screens (a data asset): its shown name, description
// and icon.
class ItemData {
 public:
  ItemName Name() const { return _name; }
  const std::string& NameText() const { return _nameText; }
  const std::string& Description() const { return _description; }
  // Picture path.
  const std::string& Icon() const { return _icon; }
  // The resource path the asset was loaded from ("Datas/Items/Cup"), by which content refers to it.
  const std::string& AssetPath() const { return _assetPath; }

 private:
  friend class ItemDataLoader;

  ItemName _name = ItemName::Silver;
  std::string _nameText;
  std::string _description;
  std::string _icon;
  std::string _assetPath;
};
