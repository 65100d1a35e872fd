#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/services/AnalyticsParameter.h"

namespace engine {
class AnalyticsServices;
template <class T>
class TypeBuilder;
}  // namespace engine

// The one place that reports game events to the analytics back end (and app events to the social
// network). Event names and parameter keys are a contract with the back end and are sent exactly
// as written here. The sinks are the world's AnalyticsServices.
class AnalyticsEventsHandler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<AnalyticsEventsHandler>& type);

  // The single instance, set at creation and cleared when it is destroyed.
  static AnalyticsEventsHandler* Instance;

  // Authored: echo every event's parameters to the log, one "key : value" line each.
  bool DebugEnabled = false;

  void Awake() override;
  void OnDestroy() override;

  // "level_loop" is sent only for level number 9 (the last level of the chain), "silver_count"
  // only on victory.
  void SendStart(int level_number, const std::string& level_name, const std::string& levelType);
  void SendEnd(int level_number, const std::string& level_name, const std::string& levelType, int level_loop,
               bool result, int time, int silverCount);
  void SendTutorialEnd(const std::string& level_name, const std::string& levelType, int level_loop, bool result,
                       int time);
  void SendWeaponUpgraded(const std::string& weaponName, const std::string& upgradeLevel);
  void SendRewardedWatched(const std::string& rewarderName);
  void SendShopVisited(const std::string& state);
  void SendInventoryVisited(const std::string& state);
  void SendWeaponBought(const std::string& name);

  void SocialLevelStart(int start);
  void SocialDead(int dead);
  void SocialEndLevel(int end);

 private:
  void Send(const char* eventName, const engine::AnalyticsParameters& parameters);
  void SendSocial(const char* eventName, const char* key, int value);
  void InitCallback();
  void OnHideGame(bool isGameShown);

  engine::AnalyticsServices* _services = nullptr;
};
