#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What one dustline-sim run reported on its `--report json` line, reduced to what balancing reads.
struct SimResult {
  // The player's full health: damage taken is counted down from it.
  static constexpr float FullHealth = 100.0f;

  std::string scene;
  std::string weapon;
  std::uint64_t seed = 0;
  std::string result;  // "victory", "defeat", "timeout" or "error"
  float gameTime = 0.0f;
  int kills = 0;
  float playerHealth = 0.0f;
  int silver = 0;  // looted; a defeat loots nothing
  int gold = 0;
  int alliesDead = 0;

  bool Won() const { return result == "victory"; }
  float DamageTaken() const;

  // The result from the last line of `output` that is a JSON object; empty with the reason in
  // `problem` when there is none or a member is missing or of the wrong type.
  static std::optional<SimResult> FromOutput(std::string_view output, std::string& problem);
};
