/*
 * Lists the level's loot as rows of cells and runs the offer to double it for an ad. Start builds
 * one row per collected item, fills the rows and waits for an ad to be ready; DoubleLoot then
 * shows the ad, whose callback leads through StartDoubling to the routine that grants the loot and
 * animates the counts. Cells and items are matched by index throughout, so their order must stay
 * the same. `_doubled` keeps the grant to a single time.
 */
#include "game/ui/UICollectectedItemsInfo.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemDataStorage.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/InventoryCellUI.h"

namespace {

// Lives as long as the program, so that CollectedItems can return a reference even without a
// level.
const std::vector<Inventory::ItemData> NoItems;

// The level's loot, in the order it was picked up; empty outside a level run.
const std::vector<Inventory::ItemData>& CollectedItems() {
  const LevelManager* level = LevelManager::Instance();
  return level ? level->CollectedItems : NoItems;
}

}  // namespace

void UICollectectedItemsInfo::Describe(engine::TypeBuilder<UICollectectedItemsInfo>& type) {
  type.Field("OnDoublingStarted", &UICollectectedItemsInfo::OnDoublingStarted)
      .Field("OnDoublingEnd", &UICollectectedItemsInfo::OnDoublingEnd)
      .Field("_data", &UICollectectedItemsInfo::_data)
      .Field("_cellTemplate", &UICollectectedItemsInfo::_cellTemplate)
      .Field("_content", &UICollectectedItemsInfo::_content)
      .Field("_loadingIcon", &UICollectectedItemsInfo::_loadingIcon)
      .Field("_playIcon", &UICollectectedItemsInfo::_playIcon)
      .Operation("DoubleLoot", &UICollectectedItemsInfo::DoubleLoot)
      .Operation("LoadMainMenu", &UICollectectedItemsInfo::LoadMainMenu);
}

void UICollectectedItemsInfo::Awake() {
  _complete = AuthoredReferences::AllSet(*this, "UICollectectedItemsInfo",
                                         {{"_data", bool(_data)},
                                          {"_cellTemplate", bool(_cellTemplate)},
                                          {"_content", bool(_content)},
                                          {"_loadingIcon", bool(_loadingIcon)},
                                          {"_playIcon", bool(_playIcon)}});
}

void UICollectectedItemsInfo::Start() {
  if (!_complete) return;
  // The cells must exist before they are filled: UpdateCellsInfo skips items that have no cell.
  CreateCells();
  UpdateCellsInfo();
  StartRoutine(LoadingAnimation());
}

void UICollectectedItemsInfo::CreateCells() {
  const std::size_t count = CollectedItems().size();
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* row = _cellTemplate.Instantiate(world(), &_content->transform());
    // The content has no layout of its own: each row goes under the one before.
    if (engine::RectTransform* rect = row ? row->GetComponent<engine::RectTransform>() : nullptr) {
      // Keeps the template's x and moves row i down by i row heights: the third row (i = 2) sits
      // at y = -550.
      rect->SetAnchoredPosition(engine::Vector2(rect->AnchoredPosition().x, -static_cast<float>(i) * RowHeight));
    }
    // A failed row still adds an entry, a null one, so that cell i goes on standing for item i.
    _cells.emplace_back(row ? row->GetComponentInChildren<InventoryCellUI>() : nullptr);
  }
  const engine::Vector2 size = _content->SizeDelta();
  // The height is set to hold the rows exactly: three items give 825, none gives 0.
  _content->SetSizeDelta(engine::Vector2(size.x, static_cast<float>(count) * RowHeight));
}

void UICollectectedItemsInfo::UpdateCellsInfo() {
  const std::vector<Inventory::ItemData>& items = CollectedItems();
  // Bounded by both lists, as the loot is read anew here and need not match the number of cells.
  for (std::size_t i = 0; i < items.size() && i < _cells.size(); ++i) {
    if (InventoryCellUI* cell = _cells[i].Get()) cell->SetData(_data->GetData(items[i].Name), items[i].Count);
  }
}

// The icons are swapped by colour, so both objects stay active. The swap happens once; readiness
// is tested again when the button is pressed, in DoubleLoot.
engine::Routine UICollectectedItemsInfo::LoadingAnimation() {
  _loadingIcon->SetColor(engine::Colors::White);
  _playIcon->SetColor(engine::Colors::Clear);
  co_await engine::WaitUntil([] { return AdsManager::IsReadyReward(); });
  _loadingIcon->SetColor(engine::Colors::Clear);
  _playIcon->SetColor(engine::Colors::White);
}

void UICollectectedItemsInfo::DoubleLoot() {
  if (!_complete || _doubled || !AdsManager::IsReadyReward()) return;
  // The ad may end after this screen is gone, so the callback holds a reference it can test
  // instead of a bare `this`.
  const engine::Ref<UICollectectedItemsInfo> self(this);
  AdsManager::ShowRewarded(
      [self](bool /*rewarded*/) {
        if (UICollectectedItemsInfo* screen = self.Get()) screen->StartDoubling();
      },
      PlacementName);
}

void UICollectectedItemsInfo::StartDoubling() {
  // The same ad may call back twice (closed, then paid): the loot is doubled once.
  if (_doubled) return;
  // Set before listeners and the routine run, so a further callback or button press is turned away
  // from here on.
  _doubled = true;
  OnDoublingStarted.Invoke();
  StartRoutine(DoublingLoot());
}

engine::Routine UICollectectedItemsInfo::DoublingLoot() {
  // A copy, not a reference: the routine runs over many frames, and the level or its list may
  // change in that time.
  const std::vector<Inventory::ItemData> start = CollectedItems();
  std::vector<Inventory::ItemData> end;
  Inventory& inventory = *GameManager::Inventory();
  for (const Inventory::ItemData& item : start) {
    // The same count is added once more, so an item collected 10 times is granted another 10 and
    // its row ends at 20.
    inventory.AddItemTemp(item.Name, item.Count);
    end.push_back({item.Name, 2 * item.Count});
  }
  // Granted now, saved when the player leaves the level.
  inventory.ApplyTempItems();

  for (float t = 0.0f;;) {
    t += Time().DeltaTime();
    // Capped at 1 so that a long last frame cannot overshoot. Going from 10 to 20, t = 0.35 gives
    // 13.5, shown as 13, and t = 1.02 gives exactly 20.
    const float share = std::min(t / CountUpSeconds, 1.0f);
    for (std::size_t i = 0; i < end.size() && i < _cells.size(); ++i) {
      const float shown = static_cast<float>(start[i].Count) + static_cast<float>(end[i].Count - start[i].Count) * share;
      if (InventoryCellUI* cell = _cells[i].Get()) {
        cell->SetData(_data->GetData(end[i].Name), std::to_string(static_cast<int>(shown)));
      }
    }
    // The wait comes before the end test, so the final counts stay up for a frame before
    // OnDoublingEnd is raised.
    co_await engine::NextFrame();
    if (t >= CountUpSeconds) break;
  }
  OnDoublingEnd.Invoke();
}

void UICollectectedItemsInfo::LoadMainMenu() {
  // Leaving goes through the level run; without one the button does nothing.
  if (LevelManager* level = LevelManager::Instance()) level->LoadMainMenu();
}
