/*
 * Adds the analytics and ad components to the type registry, under the names that content refers
 * to them by.
 */
#include "game/monetisation/MonetisationTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/AnalyticsEventsHandler.h"

void RegisterMonetisationTypes(engine::TypeRegistry& registry) {
  registry.Add<AnalyticsEventsHandler>("AnalyticsEventsHandler");
  registry.Add<AdsManager>("AdsManager");
}
