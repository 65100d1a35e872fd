#pragma once

#include <string_view>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

// Where named analytics events go. Delivery is the sink's concern: reporting never fails for the
// caller.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace engine
