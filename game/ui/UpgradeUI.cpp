/*
 * Draws the selected weapon's upgrade state and carries out the upgrade. Awake checks the authored
 * references once and subscribes to the weapon selector; after that a selection, an enable or a
 * finished upgrade leads to UpdateAllUI, which redraws the panel from the inventory's stored level
 * and the weapon's data. No level or item count is kept here, so a redraw shows the stock as it is
 * then. The stored level counts from zero: the level shown to the player, and the key used to look
 * up the next cost, is one higher.
 */
#include "game/ui/UpgradeUI.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/items/ItemData.h"
#include "game/monetisation/AnalyticsEventsHandler.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/InventoryWeaponUI.h"
#include "game/ui/UiPicture.h"
#include "game/ui/WeaponSelectorUI.h"
#include "game/weapons/WeaponData.h"

namespace {

// Bars take percentages; the content keeps them within 0 to 100, the bar within its track.
float BarFill(float percent) { return std::clamp(percent / 100.0f, 0.0f, 1.0f); }

}  // namespace

// The strings are the keys under which content fills these members. The selector is not among
// them, because Awake looks it up in the world.
void UpgradeUI::Describe(engine::TypeBuilder<UpgradeUI>& type) {
  type.Field("_weaponIcon", &UpgradeUI::_weaponIcon)
      .Field("_levelProgressBar", &UpgradeUI::_levelProgressBar)
      .Field("_weaponNameText", &UpgradeUI::_weaponNameText)
      .Field("_weaponLevelText", &UpgradeUI::_weaponLevelText)
      .Field("_cells", &UpgradeUI::_cells)
      .Field("_ableColor", &UpgradeUI::_ableColor)
      .Field("_unableColor", &UpgradeUI::_unableColor)
      .Field("_ableButton", &UpgradeUI::_ableButton)
      .Field("_unableButton", &UpgradeUI::_unableButton)
      .Field("_damageSlider", &UpgradeUI::_damageSlider)
      .Field("_fireRateSlider", &UpgradeUI::_fireRateSlider)
      .Field("_rangeSlider", &UpgradeUI::_rangeSlider)
      .Operation("UpgradeSelectedWeapon", &UpgradeUI::UpgradeSelectedWeapon);
}

// The game manager is initialised first, since the handlers subscribed below read its inventory.
// An incomplete panel still subscribes, but _complete stays false and turns redraws and upgrades
// into no-ops.
void UpgradeUI::Awake() {
  GameManager::Initialize();
  // This is also true for an empty list, so a panel without cells counts as complete and simply
  // shows no cost.
  const bool cellsSet = std::all_of(_cells.begin(), _cells.end(), [](const auto& cell) { return bool(cell); });
  _complete = AuthoredReferences::AllSet(
      *this, "UpgradeUI",
      {{"_weaponIcon", bool(_weaponIcon)}, {"_levelProgressBar", bool(_levelProgressBar)},
       {"_weaponNameText", bool(_weaponNameText)}, {"_weaponLevelText", bool(_weaponLevelText)},
       {"_cells", cellsSet}, {"_ableButton", bool(_ableButton)}, {"_unableButton", bool(_unableButton)},
       {"_damageSlider", bool(_damageSlider)}, {"_fireRateSlider", bool(_fireRateSlider)},
       {"_rangeSlider", bool(_rangeSlider)}});
  _weaponSelector = world().FindObjectOfType<WeaponSelectorUI>(true);
  if (_weaponSelector) _weaponSelector->OnWeaponSelected.Add(this, &UpgradeUI::HandleWeaponSelection);
}

// Draws a selection that was made before this panel subscribed, whose event it therefore missed.
void UpgradeUI::OnEnable() {
  if (SelectedWeapon()) UpdateAllUI();
}

void UpgradeUI::OnDestroy() {
  if (_weaponSelector) _weaponSelector->OnWeaponSelected.Remove(this, &UpgradeUI::HandleWeaponSelection);
}

const InventoryWeaponUI* UpgradeUI::SelectedWeapon() const {
  return _weaponSelector ? _weaponSelector->SelectedWeapon() : nullptr;
}

// With nothing selected this is a default record, not a real weapon's, so both callers here that
// use its level check for a selection first.
Inventory::WeaponData UpgradeUI::SelectedWeaponData() const {
  const InventoryWeaponUI* selected = SelectedWeapon();
  return selected ? GameManager::Inventory()->GetWeaponData(selected->Weapon()) : Inventory::WeaponData{};
}

void UpgradeUI::HandleWeaponSelection(const InventoryWeaponUI& /*weapon*/) { UpdateAllUI(); }

bool UpgradeUI::CheckUpgradeSelected() const {
  const InventoryWeaponUI* selected = SelectedWeapon();
  // The weapon's own test: its next level exists and the inventory holds all of that level's cost.
  return selected && selected->Data().CheckIfUpgradeAviable(*GameManager::Inventory());
}

// Every bar and label is written on each call, so calling it again is harmless. The reference
// check must come before the dereferences below.
void UpgradeUI::UpdateAllUI() {
  const InventoryWeaponUI* selected = SelectedWeapon();
  if (!_complete || !selected) return;
  const WeaponData& data = selected->Data();
  const int level = SelectedWeaponData().UpgradeLevel;
  // The cast keeps this from being an integer division. If UpgradeLevels were 5, level 2 would
  // give 0.4.
  const float reached = static_cast<float>(level) / WeaponData::UpgradeLevels;

  UiPicture::Show(*_weaponIcon, selected->Icon());
  _weaponNameText->SetText(std::string(ToString(data.Name())));
  _levelProgressBar->SetFillAmount(std::clamp(reached, 0.0f, 1.0f));
  ShowCost(level);

  // Damage moves in a straight line from its start to its end value: with 20 and 60, a reached
  // share of 0.5 gives 40, and BarFill turns that into 0.4 of the track.
  const float damage = data.StartDamageVal() + (data.EndDamageVal() - data.StartDamageVal()) * reached;
  _damageSlider->SetFillAmount(BarFill(damage));
  // Fire rate and range are drawn from their start values alone, so these two bars do not move
  // with the level.
  _fireRateSlider->SetFillAmount(BarFill(static_cast<float>(data.StartFireRateVal())));
  _rangeSlider->SetFillAmount(BarFill(static_cast<float>(data.StartRangeVal())));

  const bool able = CheckUpgradeSelected();
  _ableButton->SetActive(able);
  _unableButton->SetActive(!able);
}

// Needs a selected weapon and filled cell references; UpdateAllUI has checked both before it calls
// this.
void UpgradeUI::ShowCost(int level) {
  const WeaponData& data = SelectedWeapon()->Data();
  // Without a next level there is no cost to look up, so the cells are hidden and the method ends
  // before GetUpgradeData.
  if (!data.CheckUpgrade(level + 1)) {
    _weaponLevelText->SetText("max");
    for (const auto& cell : _cells) cell->gameObject().SetActive(false);
    return;
  }
  _weaponLevelText->SetText("level " + std::to_string(level + 1));
  const WeaponData::UpgradeData cost = data.GetUpgradeData(level + 1);
  const Inventory& inventory = *GameManager::Inventory();
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    InventoryCellUI& cell = *_cells[i];
    // A panel with more cells than cost kinds leaves the rest hidden.
    const bool costs = i < WeaponData::CostKinds;
    cell.gameObject().SetActive(costs);
    if (!costs) continue;
    const ItemData* item = data.RequiredItems()[i].get();
    const int held = inventory.GetItemCount(item->Name());
    const int needed = cost.ItemsCount[i];
    cell.SetData(item, std::to_string(held) + "/" + std::to_string(needed));
    // Holding exactly the needed number counts as met: 5/5 takes _ableColor, 4/5 takes
    // _unableColor.
    if (engine::Text* label = cell.TextUI()) label->SetColor(held < needed ? _unableColor : _ableColor);
  }
}

// Tests the cost again itself rather than relying on the button's state, so nothing is spent
// unless all of it can be paid.
void UpgradeUI::UpgradeSelectedWeapon() {
  if (!_complete || !CheckUpgradeSelected()) return;
  const InventoryWeaponUI& selected = *SelectedWeapon();
  const WeaponData& data = selected.Data();
  // The cost has to be read before the level is raised, or the price of the level after it would
  // be charged.
  const WeaponData::UpgradeData cost = data.GetUpgradeData(SelectedWeaponData().UpgradeLevel + 1);
  Inventory& inventory = *GameManager::Inventory();
  for (std::size_t k = 0; k < WeaponData::CostKinds; ++k) {
    inventory.RemoveItems(data.RequiredItems()[k]->Name(), cost.ItemsCount[k]);
  }
  inventory.IncreaseWeaponLevel(selected.Weapon());
  // Saving comes after both the spending and the raise, so the saved state holds the two together.
  GameManager::SaveAllData();
  UpdateAllUI();
  if (AnalyticsEventsHandler::Instance) {
    // The level is read again after the raise, so the event carries the number the panel now
    // shows: a stored level of 1 is sent as "2".
    AnalyticsEventsHandler::Instance->SendWeaponUpgraded(std::string(ToString(selected.Weapon())),
                                                         std::to_string(SelectedWeaponData().UpgradeLevel + 1));
  }
}
