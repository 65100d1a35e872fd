/*
 * Registers the settings' fields by name with the type builder, along with a check that reports
 * every bad field, not just the first. The key and identifier tests are static, so a network can
 * apply the same rule before it starts.
 */
#include "engine/services/ads/AdNetworkSettings.h"

#include <algorithm>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

void AdNetworkSettings::Describe(TypeBuilder<AdNetworkSettings>& type) {
  type.Field("sdkKey", &AdNetworkSettings::sdkKey)
      .Field("fillDelay", &AdNetworkSettings::fillDelay)
      .Field("failureRate", &AdNetworkSettings::failureRate)
      .Field("adLength", &AdNetworkSettings::adLength)
      .Check(&AdNetworkSettings::Check);
}

bool AdNetworkSettings::IsValidIdentifier(std::string_view text) {
  // The empty test is needed because all_of is true for an empty range.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool AdNetworkSettings::IsValidSdkKey(std::string_view key) {
  return key.size() == SdkKeyLength && IsValidIdentifier(key);
}

void AdNetworkSettings::Check(AssetCheck& check) const {
  // Only the key's length is told: the key itself stays out of every message.
  if (!IsValidSdkKey(sdkKey)) {
    check.Error("sdkKey", "expected " + std::to_string(SdkKeyLength) +
                              " letters, digits, '-' or '_', got a text of " + std::to_string(sdkKey.size()) +
                              " characters that is not one");
  }
  // Written as negated comparisons so that NaN, which fails every comparison, is reported too.
  if (!(fillDelay >= 0.0f)) check.Error("fillDelay", "expected 0 or more seconds");
  if (!(failureRate >= 0.0f && failureRate <= 1.0f)) check.Error("failureRate", "expected a share from 0 to 1");
  if (!(adLength > 0.0f)) check.Error("adLength", "expected more than 0 seconds");
}

}  // namespace engine
