#pragma once

#include <string_view>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

// The JSON-lines file both local sinks append to: one object per line,
// {"event":NAME,"params":{...}} with the parameters in their order, and "sink":"social" after
// them on the social sink's lines.
class AnalyticsFile {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";

  // An unwritable file is logged once per failure and otherwise ignored: analytics must never
  // stop the game.
  static void Append(std::string_view name, const AnalyticsParameters& parameters, std::string_view sink);
};

}  // namespace engine
