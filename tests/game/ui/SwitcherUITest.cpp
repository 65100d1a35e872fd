/*
 * Checks that a switch shows the picture belonging to its value and reports a value only when it
 * changes. The fixture builds one switch that starts on, and records each reported value in
 * `changes`. Picture runs a frame before it looks, so the tests can call it straight after
 * changing the value.
 */
#include "game/ui/SwitcherUI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/flow/GameContent.h"
#include "tests/support/GameContentFixture.h"

namespace {

// A switch whose two pictures are shipped picture templates, so the shapes are seen to follow.
class SwitcherUITest : public ::testing::Test {
 protected:
  SwitcherUITest() {
    GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
    content.LinkShipped("templates");
    content.Write("scenes/switch.json", R"({ "objects": [ { "id": "switch", "name": "Switch", "components": [
      { "type": "RectTransform" }, { "type": "Image" },
      { "type": "SwitcherUI", "_image": "switch", "_isOn": true,
        "_enabledSprite": "templates/pictures/cell_selected.json", "_disabledSprite": "templates/pictures/cell.json" } ] } ] })");
    engine::ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/switch.json", errors);
    EXPECT_TRUE(errors.Empty());
    std::vector<engine::GameObject*> created;
    scene->Build(content.world.world(), nullptr, std::nullopt, created);
    switcher = created.front()->GetComponent<SwitcherUI>();
    image = created.front()->GetComponent<engine::Image>();
    // Added before the first frame is run, which happens in Picture, so a report made during that
    // frame would be recorded too.
    switcher->OnValueChanged.Add([this](bool on) { changes.push_back(on); });
  }
  // The content folder is set through a static call and would otherwise stay in force for the
  // tests that follow.
  ~SwitcherUITest() override { GameContent::ResetFolder(); }

  // The name of the one picture shown in the switch's image, after the frame's destructions.
  std::string Picture() {
    // A replaced picture goes only with the frame's destructions. If one were left over, the
    // result would read "2 pictures" and fail the comparison with a name.
    content.world.Step();
    const auto& children = image->transform().Children();
    return children.size() == 1 ? children.front()->gameObject().Name() : std::to_string(children.size()) + " pictures";
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
  SwitcherUI* switcher = nullptr;
  engine::Image* image = nullptr;
  std::vector<bool> changes;
};

TEST_F(SwitcherUITest, ItsPictureFollowsTheValueAndOnlyAChangeIsTold) {
  EXPECT_EQ(Picture(), "Selected Cell Picture") << "the authored value's picture, with nothing told";

  switcher->Toggle();
  EXPECT_FALSE(switcher->IsOn());
  EXPECT_EQ(Picture(), "Cell Picture");
  switcher->Toggle();
  EXPECT_EQ(Picture(), "Selected Cell Picture");
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  // Both setters are given the value already held, so neither may add to the two changes recorded
  // so far.
  switcher->SetValue(true);
  switcher->SetIsOn(true);
  EXPECT_EQ(changes.size(), 2u) << "the value it holds is no change";
  EXPECT_EQ(Picture(), "Selected Cell Picture");
}

}  // namespace
