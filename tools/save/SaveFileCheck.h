#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks a save file's text against the form the game writes: a UTF-8 JSON object without a
// byte-order mark, every member present with its type, each weapon kind once, each item kind at
// most once, and the values SaveDataRules holds sound (the game's own load repairs by the same
// rules). Each problem is one line naming the member.
//
// The game reads a file with missing or unknown members, or a kind listed twice, by the reading
// rules of the save format; those are problems here only because the game never writes them.
class SaveFileCheck {
 public:
  static std::vector<std::string> Problems(std::string_view text);
};
