#pragma once

#include "engine/services/AnalyticsSink.h"

namespace engine {

// Records analytics events in the data folder's analytics.jsonl (see AnalyticsFile).
class FileAnalyticsSink final : public AnalyticsSink {
 public:
  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
};

}  // namespace engine
