#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetCheck;
template <class T>
class TypeBuilder;

// The deployment settings of the ad network (a data asset): the SDK key, and how the local
// network that stands in for a phone's ad SDK behaves. A real network's SDK reads only the key.
// The key is a secret of the deployment: it is checked when the asset loads and never logged.
struct AdNetworkSettings {
  static constexpr std::size_t SdkKeyLength = 86;

  static void Describe(TypeBuilder<AdNetworkSettings>& type);
  // Letters, digits, '-' and '_' only; the SDK key also needs exactly SdkKeyLength of them.
  static bool IsValidIdentifier(std::string_view text);
  static bool IsValidSdkKey(std::string_view key);

  std::string sdkKey;
  float fillDelay = 1.0f;    // s of real time from a load request to its fill or failure
  float failureRate = 0.0f;  // 0 to 1: the share of load requests that fail
  float adLength = 5.0f;     // s of real time an ad plays before it pays and closes

 private:
  void Check(AssetCheck& check) const;
};

}  // namespace engine
