/*
 * Turns game events into named analytics reports. Awake gets the services and must run before
 * anything is sent; Instance gives callers access while a handler lives. Most reports pass through
 * Send to the analytics sink, while the Social methods go through SendSocial to the separate
 * social sink. That sink's callbacks also start app activation and stop or resume game time.
 */
#include "game/monetisation/AnalyticsEventsHandler.h"

#include <variant>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsServices.h"

AnalyticsEventsHandler* AnalyticsEventsHandler::Instance = nullptr;

namespace {

const char* ResultText(bool result) { return result ? "Victory" : "Defeat"; }

}  // namespace

void AnalyticsEventsHandler::Awake() {
  Instance = this;
  _services = &world().AddSystem<engine::AnalyticsServices>();
  // The sink may already be initialised, for instance by an earlier scene's handler; then only the
  // activation is repeated and no new callbacks are registered.
  engine::SocialSink& social = _services->Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  // The social sink outlives scenes: its callbacks must not reach a destroyed handler.
  const engine::Ref<AnalyticsEventsHandler> self(this);
  social.Init(
      [self] {
        if (self) self->InitCallback();
      },
      [self](bool isGameShown) {
        if (self) self->OnHideGame(isGameShown);
      });
}

void AnalyticsEventsHandler::OnDestroy() {
  // A newer handler may have taken over Instance in its own Awake; the comparison keeps this one's
  // end from clearing it.
  if (Instance == this) Instance = nullptr;
}

void AnalyticsEventsHandler::InitCallback() {
  // The callback arriving does not prove success, so the state is asked again before activating.
  if (_services->Social().IsInitialized()) {
    _services->Social().ActivateApp();
  } else {
    engine::Log::Error("The social SDK failed to initialise");
  }
}

// Hiding the game sets the time scale to 0, which freezes game time; showing it again sets 1,
// whatever the scale was before.
void AnalyticsEventsHandler::OnHideGame(bool isGameShown) { world().Time().SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void AnalyticsEventsHandler::Send(const char* eventName, const engine::AnalyticsParameters& parameters) {
  if (DebugEnabled) {
    for (const engine::AnalyticsParameter& parameter : parameters) {
      // A parameter's value is a variant, so visit picks the held type and logs it as it is.
      // Logging does not alter what is reported.
      std::visit([&](const auto& value) { engine::Log::Info(parameter.Key, " : ", value); }, parameter.Value);
    }
  }
  _services->Analytics().ReportEvent(eventName, parameters);
}

void AnalyticsEventsHandler::SendStart(int level_number, const std::string& level_name, const std::string& levelType) {
  Send("Level_Started", {{"level_number", level_number}, {"level_name", level_name}, {"level_type", levelType}});
}

void AnalyticsEventsHandler::SendEnd(int level_number, const std::string& level_name, const std::string& levelType,
                                     int level_loop, bool result, int time, int silverCount) {
  // The list grows by case. A win on level 9 sends number, name, type, level_loop, result, time
  // and silver_count; a defeat on level 3 sends number, name, type, result and time.
  engine::AnalyticsParameters parameters{
      {"level_number", level_number}, {"level_name", level_name}, {"level_type", levelType}};
  if (level_number == 9) parameters.push_back({"level_loop", level_loop});
  parameters.push_back({"result", ResultText(result)});
  parameters.push_back({"time", time});
  // Silver is reported for victories only, so a defeat lacks the key rather than carrying 0.
  if (result) parameters.push_back({"silver_count", silverCount});
  Send("Level_Finished", parameters);
}

void AnalyticsEventsHandler::SendTutorialEnd(const std::string& level_name, const std::string& levelType,
                                             int /*level_loop*/, bool result, int time) {
  // The tutorial is reported as level 0, and the loop argument is accepted but not sent.
  Send("Tutorial_Finished", {{"level_number", 0},
                             {"level_name", level_name},
                             {"level_type", levelType},
                             {"result", ResultText(result)},
                             {"time", time}});
}

void AnalyticsEventsHandler::SendWeaponUpgraded(const std::string& weaponName, const std::string& upgradeLevel) {
  Send("Weapong_Upgraded", {{"name", weaponName}, {"level", upgradeLevel}});
}

void AnalyticsEventsHandler::SendRewardedWatched(const std::string& rewarderName) {
  Send("Rewarded_watched", {{"name", rewarderName}});
}

void AnalyticsEventsHandler::SendShopVisited(const std::string& state) { Send("Shop_Visited", {{"state", state}}); }

void AnalyticsEventsHandler::SendInventoryVisited(const std::string& state) {
  Send("Inventory_Visited", {{"state", state}});
}

void AnalyticsEventsHandler::SendWeaponBought(const std::string& name) { Send("Weapon_Bought", {{"name", name}}); }

void AnalyticsEventsHandler::SendSocial(const char* eventName, const char* key, int value) {
  // The number travels as text here: 3 becomes "3". This path bypasses Send, so DebugEnabled does
  // not log it.
  _services->Social().LogAppEvent(eventName, {{key, std::to_string(value)}});
}

void AnalyticsEventsHandler::SocialLevelStart(int start) { SendSocial("Level Started", "Start", start); }

void AnalyticsEventsHandler::SocialDead(int dead) { SendSocial("Lose Level", "Lose", dead); }

void AnalyticsEventsHandler::SocialEndLevel(int end) { SendSocial("Level Complite", "EndLvl", end); }

void AnalyticsEventsHandler::Describe(engine::TypeBuilder<AnalyticsEventsHandler>& type) {
  type.Field("DebugEnabled", &AnalyticsEventsHandler::DebugEnabled);
}
