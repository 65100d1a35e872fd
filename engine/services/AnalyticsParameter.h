#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One entry of an event's parameter map: a text key and a whole number or a text.
struct AnalyticsParameter {
  std::string Key;
  std::variant<std::int32_t, std::string> Value;
};

// Parameter maps keep their keys in insertion order: the back end sees them as sent.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

}  // namespace engine
