/*
 * Opens the inventory screen over a prepared stock, presses its buttons and reads back the cells,
 * the selection and the detail area. The stock is filled before the screen is opened, and the
 * tests then compare each cell's text and background picture with what is held. Opening, pressing
 * and label reading come from the shared ScreenScene fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemData.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/InventoryUI.h"
#include "tests/game/ui/ScreenScene.h"

namespace screentest {
namespace {

constexpr const char* SelectedBack = "templates/pictures/cell_selected.json";

class InventoryScreenTest : public ScreenScene {
 protected:
  InventoryUI& Screen() { return *Named("Inventory Screen").GetComponent<InventoryUI>(); }
  // at() throws for an index past the last cell, so a wrong index fails the test instead of
  // reading stray memory.
  InventoryCellUI& Cell(std::size_t index) { return *Screen().Cells().at(index); }
  // What each cell shows: the item's name and the count under it, or "-" for an empty cell.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& cell : Screen().Cells()) {
      shown.push_back(cell->Data() ? cell->Name() + " " + cell->TextUI()->Value() : "-");
    }
    return shown;
  }
  bool LooksSelected(std::size_t index) {
    // Indices start at 0 but the objects are named from 1, so index 1 looks at "Cell 2".
    const engine::GameObject& back = Child("Cell " + std::to_string(index + 1), "Back");
    return back.GetComponent<engine::Image>()->Sprite() == SelectedBack;
  }
  engine::Image& Detail() { return *Named("Item Image").GetComponent<engine::Image>(); }
};

TEST_F(InventoryScreenTest, HeldKindsFillTheCellsInKindOrderAndTheFirstIsSelected) {
  // Nails are added first, yet Gold is expected in the first cell: the order follows the kind, not
  // the time of arrival.
  inventory().AddItem(ItemName::Nails, 4);
  inventory().AddItem(ItemName::Gold, 2);
  // Saved before opening, so the file already holds this stock and any later difference would come
  // from the screen.
  GameManager::SaveAllData();
  const std::string before = SaveFile();
  Open("inventory");

  ASSERT_EQ(Screen().Cells().size(), 9u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Gold 2", "Nails 4", "-", "-", "-", "-", "-", "-", "-"}));
  EXPECT_EQ(Screen().SelectedCell(), &Cell(0));
  EXPECT_TRUE(LooksSelected(0));
  EXPECT_EQ(Label("Item Name"), "Gold");
  EXPECT_EQ(Detail().Sprite(), Cell(0).Data()->Icon());
  EXPECT_EQ(Detail().GetColor(), engine::Colors::White);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Inventory_Visited"});
  EXPECT_EQ(events[0].Text("state"), "Visited");

  Press("Back Button");
  EXPECT_EQ(SaveFile(), before) << "this screen changes nothing and saves nothing";
}

TEST_F(InventoryScreenTest, WithNothingHeldTheFirstEmptyCellIsSelectedAndTheDetailIsBlank) {
  // A kind once received and spent to zero shows no cell either.
  inventory().AddItem(ItemName::Silver, 0);
  Open("inventory");
  EXPECT_EQ(Shown(), std::vector<std::string>(9, "-"));
  EXPECT_EQ(Screen().SelectedCell(), &Cell(0));
  EXPECT_EQ(Label("Item Name"), "");
  // The image is hidden through a zero alpha, so the object itself stays in the scene.
  EXPECT_EQ(Detail().GetColor().a, 0.0f);
  EXPECT_EQ(Named("Item Image").transform().ChildCount(), 0u);
}

TEST_F(InventoryScreenTest, PressingACellMovesTheSelectionAndPressingItAgainKeepsIt) {
  inventory().AddItem(ItemName::Silver, 30);
  inventory().AddItem(ItemName::Bulb, 1);
  Open("inventory");

  Press("Cell 2");
  EXPECT_EQ(Screen().SelectedCell(), &Cell(1));
  EXPECT_TRUE(LooksSelected(1));
  EXPECT_FALSE(LooksSelected(0));
  EXPECT_EQ(Label("Item Name"), "Bulb");

  // A second press must not act as a switch that clears the selection.
  Press("Cell 2");
  EXPECT_EQ(Screen().SelectedCell(), &Cell(1));
  EXPECT_TRUE(LooksSelected(1));

  // Only two kinds are held, so the fifth cell is empty. It still takes the selection, and the
  // detail name goes blank.
  Press("Cell 5");
  EXPECT_FALSE(LooksSelected(1));
  EXPECT_EQ(Label("Item Name"), "");
}

}  // namespace
}  // namespace screentest
