/*
 * Checks the content rules for loot, once on a small scene written to break them and once on the
 * shipped levels. LootContentRules::Check reads a content folder and adds its findings to a
 * ContentErrors, whose text is compared whole, so the wording and order of the messages count too.
 */
#include "game/items/LootContentRules.h"

#include <gtest/gtest.h>

#include "engine/content/ContentErrors.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(LootContentRulesTest, EveryChestGroupMustBeAbleToHoldItsLoot) {
  engine::testing::TempFolder content;
  content.Write("templates/coin.json", R"({ "name": "Coin", "components": [ { "type": "CollectableItem" } ] })");
  content.Write("templates/rock.json", R"({ "name": "Rock", "components": [ { "type": "Renderer" } ] })");
  // Group 0 holds its loot: two chests for one kind. Group 1 has 2 chests for 3 entries, the coin
  // template listed twice counting as two. It also reuses c2, asks for 0 coins and names a rock
  // without a CollectableItem, which makes four messages.
  content.Write("scenes/a.json", R"({ "objects": [ { "name": "Level", "children": [ { "name": "Loot",
    "components": [ { "type": "ItemsDistributionSystem", "_groups": [
      { "_chests": ["c1", "c2"], "_items": [ { "Template": "templates/coin.json", "Count": 10 } ] },
      { "_chests": ["c2", "c3"], "_items": [ { "Template": "templates/coin.json", "Count": 0 },
          { "Template": "templates/rock.json", "Count": 4 }, { "Template": "templates/coin.json", "Count": 5 } ] }
    ] } ] } ] } ] })");
  engine::ContentErrors errors;
  LootContentRules::Check(content.Path(), errors);
  const std::string group = "scenes/a.json: Loot/ItemsDistributionSystem._groups[1]";
  EXPECT_EQ(errors.ToString(),
            group + ": 2 chests cannot hold 3 kinds of loot (one pickup a chest): add chests or move kinds to another "
                    "group\n" +
                group + "._chests: chest \"c2\" is dealt twice, but holds one pickup\n" + group +
                "._items[0].Count: an amount of at least 1 is needed\n" + group +
                "._items[1].Template: \"templates/rock.json\" has no CollectableItem on its root to carry the amount\n");
}

TEST(LootContentRulesTest, TheShippedLevelsPass) {
  engine::ContentErrors errors;
  LootContentRules::Check(engine::testing::ShippedContent(), errors);
  EXPECT_TRUE(errors.Empty()) << errors.ToString();
}

}  // namespace
