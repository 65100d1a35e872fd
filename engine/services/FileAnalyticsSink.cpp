/*
 * Forwards each event to AnalyticsFile with an empty sink name, holding no state.
 */
#include "engine/services/FileAnalyticsSink.h"

#include "engine/services/AnalyticsFile.h"

namespace engine {

void FileAnalyticsSink::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  AnalyticsFile::Append(name, parameters, {});
}

}  // namespace engine
