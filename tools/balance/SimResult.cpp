/*
 * Finds the report line in a run's output, parses it as JSON and copies the members that balancing
 * uses. A missing or mistyped member makes the JSON library throw, and FromOutput turns that into
 * an empty result with a reason, so callers need no exception handling of their own.
 */
#include "tools/balance/SimResult.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// Health above FullHealth counts as no damage instead of negative damage.
float SimResult::DamageTaken() const { return std::max(0.0f, FullHealth - playerHealth); }

namespace {

// The last line that opens a JSON object: the simulator prints its summary lines before it.
std::string_view ReportLine(std::string_view output) {
  // Walks backwards a line at a time. For "a\n{b}\nc\n" it looks at "c", cuts the view to "a\n{b}"
  // and returns "{b}". The view only gets shorter, so the loop ends.
  while (!output.empty()) {
    if (output.back() == '\n') output.remove_suffix(1);
    const std::size_t start = output.rfind('\n');
    const std::string_view line = start == std::string_view::npos ? output : output.substr(start + 1);
    if (line.starts_with('{')) return line;
    output = start == std::string_view::npos ? std::string_view() : output.substr(0, start);
  }
  return {};
}

int LootCount(const nlohmann::json& loot, const char* item) {
  const auto found = loot.find(item);
  // An item that is absent from the loot counts as none, while a count of the wrong type throws
  // and fails the whole report.
  return found == loot.end() ? 0 : found->get<int>();
}

}  // namespace

std::optional<SimResult> SimResult::FromOutput(std::string_view output, std::string& problem) {
  const std::string_view line = ReportLine(output);
  if (line.empty()) {
    problem = "no JSON report line in the output";
    return std::nullopt;
  }
  try {
    const nlohmann::json json = nlohmann::json::parse(line);
    SimResult run;
    run.scene = json.at("scene").get<std::string>();
    run.weapon = json.at("weapon").get<std::string>();
    run.seed = json.at("seed").get<std::uint64_t>();
    run.result = json.at("result").get<std::string>();
    run.gameTime = json.at("game_time").get<float>();
    run.kills = json.at("kills").get<int>();
    run.playerHealth = json.at("player_health").get<float>();
    run.silver = LootCount(json.at("loot"), "Silver");
    run.gold = LootCount(json.at("loot"), "Gold");
    const nlohmann::json& allies = json.at("allies");
    run.alliesDead = static_cast<int>(std::count_if(allies.begin(), allies.end(), [](const nlohmann::json& ally) {
      return !ally.at("alive").get<bool>();
    }));
    return run;
  } catch (const nlohmann::json::exception& error) {
    problem = "the report line '" + std::string(line) + "' cannot be read: " + error.what();
    return std::nullopt;
  }
}
