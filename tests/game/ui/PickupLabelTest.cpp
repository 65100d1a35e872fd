// The label a collectable leaves where it was picked up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/items/CollectableItem.h"
#include "game/ui/ItemPickupInfo.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace {

// Holds a silver stack of five whose label is a child object one unit above it. The constructor
// builds the scene and runs one frame, after which the label has its text and is hidden.
class PickupLabelTest : public GameStateTest {
 protected:
  PickupLabelTest() {
    content.LinkShipped("assets");
    content.Write("scenes/pickup.json", R"({"objects": [
      {"name": "Silver", "position": [0, 0, 0], "components": [{"type": "CollectableItem", "Data": "assets/items/silver.json", "_count": 5}],
       "children": [{"name": "Label", "position": [0, 1, 0], "components": [
         {"type": "Canvas", "_renderMode": "WorldSpace"}, {"type": "RectTransform"},
         {"type": "ItemPickupInfo", "_text": "label_text", "_disableTime": 4, "_speed": 1}],
         "children": [{"id": "label_text", "name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}
    ]})");
    engine::ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/pickup.json", errors);
    // A fatal assertion cannot be used in a constructor, so a scene that fails to load is recorded
    // here and skipped below. The label then stays null.
    EXPECT_TRUE(scene) << errors.ToString();
    std::vector<engine::GameObject*> created;
    if (scene) scene->Build(content.world.world(), nullptr, std::nullopt, created);
    content.world.Step();
    // The argument includes inactive objects, which is needed because the label is already hidden.
    label = content.world->FindObjectOfType<ItemPickupInfo>(true);
  }

  const engine::Text& LabelText() const { return *label->GetComponentInChildren<engine::Text>(true); }

  engine::testing::GameContentFixture content{RegisterGameTypes};
  ItemPickupInfo* label = nullptr;
};

TEST_F(PickupLabelTest, APickedUpStackShowsPlusItsCountRisesFadesFromThreeAndAHalfSecondsAndGoesAtFour) {
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->gameObject().ActiveSelf()) << "hidden until the pickup";
  EXPECT_EQ(LabelText().Value(), "+5");
  CollectableItem& item = content.Get<CollectableItem>("Silver");
  item.OnInterracted.Invoke();
  // A child of an inactive object is itself inactive in the hierarchy, so the label can pass the
  // next check only if the event has detached it from the item.
  item.gameObject().SetActive(false);
  ASSERT_TRUE(label->gameObject().ActiveInHierarchy()) << "left behind where the item was";
  content.world.StepSeconds(3.4f);
  EXPECT_NEAR(label->transform().Position().y, 1.0f + 3.4f, 0.05f) << "rising 1 m/s";
  EXPECT_EQ(LabelText().GetColor().a, 1.0f);
  // Now 3.75 s after the pickup, halfway through the fade; the next 0.3 s lead to 4.05 s, just
  // past the end.
  content.world.StepSeconds(0.35f);
  EXPECT_LT(LabelText().GetColor().a, 0.9f) << "fading after 3.5 s";
  EXPECT_TRUE(label->gameObject().ActiveSelf());
  content.world.StepSeconds(0.3f);
  EXPECT_FALSE(label->gameObject().ActiveSelf()) << "off at 4 s";
}

TEST_F(PickupLabelTest, ACountChangedBeforeThePickupShowsWithoutThePlus) {
  // No frame runs before the check, so SetCount has to update the text within the call.
  content.Get<CollectableItem>("Silver").SetCount(6);
  EXPECT_EQ(LabelText().Value(), "6");
}

}  // namespace
