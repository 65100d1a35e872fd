/*
 * Checks rules that a data type attaches to its own description and that run when an asset of that
 * type is loaded. `Ladder` describes two lists and a check that compares them; a fixture writes
 * JSON files and loads them through the asset database. What the check reports lands in the same
 * error list as unknown fields, with file and type put in front. One test feeds it broken ladders,
 * the other a good one, which is then used to look up the paths of loaded assets.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <utility>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeRegistry.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

enum class Rung { Low, High };
constexpr std::array<std::pair<std::string_view, Rung>, 2> RungNames = {{{"Low", Rung::Low}, {"High", Rung::High}}};

// A data asset with a rule its field kinds cannot state: as many rungs as weapons, none null.
struct Ladder {
  std::vector<std::shared_ptr<const WeaponData>> _weapons;
  std::vector<Rung> _rungs;

  static void Describe(TypeBuilder<Ladder>& type) {
    // The name given to `Error` is the place within the asset: "_weapons[1]" is reported as
    // "assets/ladder.json: Ladder._weapons[1]: needs a weapon".
    type.Field("_weapons", &Ladder::_weapons)
        .Field("_rungs", &Ladder::_rungs)
        .Check([](const Ladder& ladder, AssetCheck& check) {
          // Does not return after an error, so a ladder with two weapons, the second null, and one
          // rung gets both reports from a single load.
          if (ladder._rungs.size() != ladder._weapons.size()) check.Error("_rungs", "needs one rung per weapon");
          for (std::size_t i = 0; i < ladder._weapons.size(); ++i) {
            if (!ladder._weapons[i]) check.Error("_weapons[" + std::to_string(i) + "]", "needs a weapon");
          }
        });
  }
};

// The test classes plus Ladder, and the two weapons a ladder may list.
void AddLadder(ContentFixture& content) {
  // The enum and the class have to be registered before a ladder is loaded, as the registry is
  // what ties "Low" and "Ladder" in the text to their types.
  content.registry.AddEnum<Rung>(std::span(RungNames));
  content.registry.Add<Ladder>("Ladder");
  content.Write("assets/rifle.json", R"({"type": "WeaponData", "_damage": 3})");
  content.Write("assets/rail.json", R"({"type": "RailgunData", "_charges": 2})");
}

TEST(AssetCheck, RuleProblemsFailTheLoadAlongsideFieldProblemsOfTheSameFile) {
  const struct {
    const char* text;
    std::vector<std::string> problems;
  } cases[] = {
      {R"({"type": "Ladder", "_weapons": ["assets/rifle.json", null], "_rungs": ["Low"]})",
       {"assets/ladder.json: Ladder._rungs: needs one rung per weapon", "assets/ladder.json: Ladder._weapons[1]: needs a weapon"}},
      // The rule still runs on the fields that did read, so one load reports everything.
      {R"({"type": "Ladder", "_weapons": ["assets/rifle.json"], "_rungs": [], "_typo": 1})",
       {"assets/ladder.json: Ladder._typo: unknown field", "assets/ladder.json: Ladder._rungs: needs one rung per weapon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new folder and database for each case, so neither files nor loaded assets carry over.
    ContentFixture content;
    AddLadder(content);
    content.Write("assets/ladder.json", c.text);
    ContentErrors errors;
    EXPECT_EQ(content.assets->Load<Ladder>("assets/ladder.json", errors), nullptr);
    // The exact count catches reports nobody listed; the search below would pass over them.
    EXPECT_EQ(errors.Count(), c.problems.size()) << errors.ToString();
    for (const std::string& problem : c.problems) EXPECT_TRUE(errors.Contains(problem)) << errors.ToString();
  }
}

TEST(AssetCheck, AssetThatKeepsTheRuleLoadsAndNamesItsPathsThroughTheDatabase) {
  ContentFixture content;
  AddLadder(content);
  content.Write("assets/ladder.json",
                R"({"type": "Ladder", "_weapons": ["assets/rifle.json", "assets/rail.json"], "_rungs": ["Low", "High"]})");
  ContentErrors errors;
  const auto ladder = content.assets->Load<Ladder>("assets/ladder.json", errors);
  ASSERT_NE(ladder, nullptr) << errors.ToString();
  EXPECT_EQ(ladder->_rungs, (std::vector<Rung>{Rung::Low, Rung::High})) << "an enum named from a table";

  EXPECT_EQ(content.assets->PathOf(*ladder), "assets/ladder.json");
  EXPECT_EQ(content.assets->PathOf(*ladder->_weapons[0]), "assets/rifle.json");
  EXPECT_EQ(content.assets->PathOf(*ladder->_weapons[1]), "assets/rail.json") << "a derived asset seen as its base";
  // Made here and never loaded, so the database knows no path for it and answers with an empty
  // string rather than an error.
  const WeaponData notLoaded;
  EXPECT_EQ(content.assets->PathOf(notLoaded), "");
}

}  // namespace
}  // namespace contenttest
