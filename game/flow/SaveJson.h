#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The one way a save file's text becomes a JSON tree, for the game's reader and the save tool.
// Kept apart from SaveData.h so that only those two pay for the JSON header.
class SaveJson {
 public:
  using Json = nlohmann::ordered_json;

  // A real save nests three levels. The bound is checked while parsing, before any deeper tree
  // exists: copying or walking one thousands of levels deep overflows the stack.
  static constexpr int MaxDepth = 64;

  // Never throws: every error of the JSON library (bad syntax, a number too large for any type)
  // and nesting deeper than MaxDepth return false with the reason in `error`.
  static bool Parse(std::string_view text, Json& result, std::string& error);
};
