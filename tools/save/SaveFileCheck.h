#pragma once

#include <string>
#include <string_view>
#include <vector>

// Checks a save file's text against the form the game writes: a UTF-8 JSON object without a
// byte-order mark, every member present with its type, weapon and item kinds that exist, each
// weapon kind once, each item kind at most once, counts not negative, upgrade levels 0 to 10.
// Each problem is one line naming the member.
class SaveFileCheck {
 public:
  static std::vector<std::string> Problems(std::string_view text);
};
