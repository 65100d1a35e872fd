/*
 * Takes ownership of one analytics and one social sink; the default constructor delegates to the
 * other with the file-backed pair.
 */
#include "engine/services/AnalyticsServices.h"

#include "engine/services/FileAnalyticsSink.h"
#include "engine/services/FileSocialSink.h"

namespace engine {

AnalyticsServices::AnalyticsServices()
    : AnalyticsServices(std::make_unique<FileAnalyticsSink>(), std::make_unique<FileSocialSink>()) {}

AnalyticsServices::AnalyticsServices(std::unique_ptr<AnalyticsSink> analytics, std::unique_ptr<SocialSink> social)
    : _analytics(std::move(analytics)), _social(std::move(social)) {}

}  // namespace engine
