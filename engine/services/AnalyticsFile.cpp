/*
 * Turns one analytics event into a single line of JSON and appends it to the shared file, logging
 * a warning on failure.
 */
#include "engine/services/AnalyticsFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {

void AnalyticsFile::Append(std::string_view name, const AnalyticsParameters& parameters, std::string_view sink) {
  nlohmann::ordered_json line;
  line["event"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // A repeated key keeps its first position but takes the later value.
    std::visit([&](const auto& value) { params[parameter.Key] = value; }, parameter.Value);
  }
  line["params"] = std::move(params);
  if (!sink.empty()) line["sink"] = sink;

  // Indent -1 keeps the object on one line, and invalid UTF-8 is replaced instead of throwing.
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  std::string error;
  if (!DataFolder::AppendText(FileName, text, error)) Log::Warning("Analytics event ", name, " not recorded: ", error);
}

}  // namespace engine
