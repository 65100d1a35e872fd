// The balance tool's report and purchase model, from canned simulator reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/balance/BalanceReport.h"
#include "tools/balance/CampaignPurse.h"
#include "tools/balance/SimResult.h"

namespace {

// A simulator's output as it prints it: a summary line, then the JSON report.
SimResult Run(const std::string& scene, const std::string& weapon, int seed, const std::string& result, float time,
              int kills, float health, int silver, const std::string& allies) {
  // The values are spliced in unescaped, so `allies` must already be the text of a JSON array. The
  // loot has no gold entry, which is why the tables below expect 0 (0–0) for gold.
  const std::string output = "summary of the run\n{\"scene\":\"" + scene + "\",\"seed\":" + std::to_string(seed) +
                             ",\"weapon\":\"" + weapon + "\",\"result\":\"" + result +
                             "\",\"game_time\":" + std::to_string(time) + ",\"real_time\":1.0,\"frames\":60,\"kills\":" +
                             std::to_string(kills) + ",\"player_health\":" + std::to_string(health) +
                             ",\"progress\":1,\"goal_progress\":1.0,\"loot\":{\"Silver\":" + std::to_string(silver) +
                             ",\"Iron\":2},\"allies\":" + allies + ",\"ads_watched\":0,\"revived\":false}\n";
  std::string problem;
  const std::optional<SimResult> parsed = SimResult::FromOutput(output, problem);
  // A refused report fails the test with the parser's own message, and the default result below
  // lets the remaining canned runs still be built.
  EXPECT_TRUE(parsed) << problem;
  return parsed.value_or(SimResult{});
}

// One of the two is dead, so each run given this list counts one dead ally.
constexpr const char* TwoAllies = R"([{"kind":"melee","alive":false,"kills":1},{"kind":"ranger","alive":true,"kills":0}])";

// The last number of each level is its count of failed runs, which are not among the listed ones.
// Three runs and two runs exercise the median of an odd and of an even count.
std::vector<LevelRuns> CannedLevels() {
  return {
      {"desert_1", {"Rifle"}, {Run("desert_1", "Rifle", 1, "victory", 100, 10, 70, 60, "[]"),
                               Run("desert_1", "Rifle", 2, "victory", 120, 14, 50, 40, "[]"),
                               Run("desert_1", "Rifle", 3, "defeat", 80, 6, 0, 0, "[]")}, 0},
      {"desert_3", {"Rifle", "Railgun"}, {Run("desert_3", "Rifle", 1, "victory", 200, 30, 90, 70, TwoAllies),
                                          Run("desert_3", "Railgun", 1, "timeout", 600, 20, 100, 0, TwoAllies)}, 1},
  };
}

TEST(BalanceReportTest, TablesGiveMediansAndRangesPerLevel) {
  const std::string markdown = BalanceReport(CannedLevels(), {{"desert_1", 50, 50, std::nullopt}}, 3).Markdown();
  // Win rate 2 of 3; time, kills, damage taken (100 - health), silver and dead allies as median (least–most).
  EXPECT_NE(markdown.find("| desert_1 | Rifle | 3 | 66.7 % | 100 (80–120) | 10 (6–14) | 50 (30–100) | 40 (0–60) |"
                          " 0 (0–0) | 0 (0–0) |"),
            std::string::npos)
      << markdown;
  // With two runs the median is the mean of both: times 200 and 600 give 400, and healths 90 and
  // 100 give damages 10 and 0, so 5. The failed run stays out of the win rate, which is 1 of 2.
  EXPECT_NE(markdown.find("| desert_3 | Rifle, Railgun | 2 | 50 % | 400 (200–600) | 25 (20–30) | 5 (0–10) |"
                          " 35 (0–70) | 0 (0–0) | 1 (1–1) |"),
            std::string::npos)
      << markdown;
  // The table by weapon sees only that weapon's runs: the Railgun's single timeout gives 0 % and
  // 600 for the median, least and most.
  EXPECT_NE(markdown.find("| desert_3 | Railgun | 1 | 0 % | 600 (600–600) |"), std::string::npos) << markdown;
  // A level after which nothing was bought shows a dash.
  EXPECT_NE(markdown.find("| desert_1 | 50 | 50 | — |"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("- desert_3: failed runs: 1"), std::string::npos) << markdown;
}

TEST(BalanceReportTest, PlotHasOnePointOfEachSeriesPerLevel) {
  const std::string svg = BalanceReport(CannedLevels(), {}, 3).Svg();
  const auto count = [&](const std::string& needle) {
    std::size_t found = 0;
    // Each search starts one past the last hit, so the same hit is not counted twice.
    for (std::size_t at = svg.find(needle); at != std::string::npos; at = svg.find(needle, at + 1)) ++found;
    return found;
  };
  EXPECT_EQ(count("<circle class=\"win-rate\""), 2u);
  EXPECT_EQ(count("<rect class=\"median-time\""), 2u);
  // The bracket before and the closing tag after the name make this match only a text element
  // holding exactly that name.
  EXPECT_EQ(count(">desert_1</text>") + count(">desert_3</text>"), 2u);
  EXPECT_TRUE(svg.starts_with("<svg ") && svg.ends_with("</svg>\n")) << svg;
}

TEST(BalanceReportTest, WonRunsAloneGiveTheSilverACampaignTakes) {
  EXPECT_EQ(CannedLevels()[0].MedianWonSilver(), 50);  // 40 and 60; the defeat's 0 does not count
  // Only the Rifle's run was won; counting the timeout's 0 as well would give 35.
  EXPECT_EQ(CannedLevels()[1].MedianWonSilver(), 70);
  // With no runs at all there is no median to take, and the answer is 0.
  EXPECT_EQ((LevelRuns{"none", {"Rifle"}, {}, 2}).MedianWonSilver(), 0);
}

TEST(BalanceReportTest, OutputWithoutAReportLineIsRefused) {
  std::string problem;
  // Two different refusals: here no line is JSON, while the second output is valid JSON that lacks
  // the rest of the report.
  EXPECT_FALSE(SimResult::FromOutput("dustline-sim: scene not found\n", problem));
  EXPECT_NE(problem.find("no JSON report"), std::string::npos);
  EXPECT_FALSE(SimResult::FromOutput("{\"scene\":\"tutorial\"}\n", problem));
  EXPECT_NE(problem.find("cannot be read"), std::string::npos);
}

TEST(CampaignPurseTest, BuysTheDearestAffordableWeaponOncePerVisit) {
  const std::vector<ShopWeapon> shop{{"Rifle", 0}, {"Railgun", 250}, {"Crossbow", 400}, {"Minigun", 600}};
  struct Step {
    int looted;
    std::optional<std::string> bought;
    int silverAfter;
  };
  // From 0: 60, 120 (180: nothing yet), 100 (280: the railgun), then 720 more (750: the minigun, not the
  // crossbow first), then the crossbow with what is left, and nothing once every weapon is held.
  const std::vector<Step> steps{{60, std::nullopt, 60},      {120, std::nullopt, 180}, {100, "Railgun", 30},
                                {720, "Minigun", 150},       {250, "Crossbow", 0},     {5000, std::nullopt, 5000}};
  // The starting weapon is held from the outset, so it is not bought even though its price of 0 is
  // affordable.
  CampaignPurse purse(shop, "Rifle");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // AfterLevel adds the loot and buys at most one weapon in the same call, so Silver is read
    // after it. The fifth step has 150 + 250 = 400, exactly the Crossbow's price: a purse equal to
    // the price is enough.
    EXPECT_EQ(purse.AfterLevel(steps[i].looted), steps[i].bought) << "step " << i;
    EXPECT_EQ(purse.Silver(), steps[i].silverAfter) << "step " << i;
  }
  // Weapons are held in the order they were gained, not in the shop's order.
  EXPECT_EQ(purse.Held(), (std::vector<std::string>{"Rifle", "Railgun", "Minigun", "Crossbow"}));
}

}  // namespace
