/*
 * Ties the sample classes of the content tests to the text names of their fields and operations,
 * and sets up a fresh content folder for a test. Each Describe passes names with member pointers
 * to a TypeBuilder, and RegisterTestTypes adds the classes to a registry. The fixture fills its
 * registry first, then builds the asset database on it and the new folder. The call log is one
 * list shared by the whole process, so the constructor empties it last.
 */
#include "tests/engine/content/ContentTestTypes.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/content/TypeRegistry.h"

namespace contenttest {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void WeaponData::Describe(TypeBuilder<WeaponData>& type) {
  type.Field("_damage", &WeaponData::_damage)
      .Field("_displayName", &WeaponData::_displayName)
      .Field("_projectile", &WeaponData::_projectile);
}

void RailgunData::Describe(TypeBuilder<RailgunData>& type) {
  type.Base<WeaponData>().Field("_charges", &RailgunData::_charges);
}

void Stats::Describe(TypeBuilder<Stats>& type) {
  type.Field("_speed", &Stats::_speed).Field("_armour", &Stats::_armour);
}

void AIState::Describe(TypeBuilder<AIState>& type) { type.Field("_duration", &AIState::_duration); }

void ChaseState::Describe(TypeBuilder<ChaseState>& type) {
  type.Base<AIState>().Field("_speed", &ChaseState::_speed).Field("_team", &ChaseState::_team);
}

void WaitState::Describe(TypeBuilder<WaitState>& type) {
  type.Base<AIState>().Field("_wait", &WaitState::_wait).Field("_marks", &WaitState::_marks);
}

void BrainData::Describe(TypeBuilder<BrainData>& type) {
  type.Field("_states", &BrainData::_states)
      .Field("_fallback", &BrainData::_fallback)
      .Field("_stats", &BrainData::_stats)
      .Field("_aggression", &BrainData::_aggression)
      .Field("_tint", &BrainData::_tint)
      .Field("_anchor", &BrainData::_anchor);
}

void Health::Describe(TypeBuilder<Health>& type) {
  type.Field("_maxHealth", &Health::_maxHealth).Operation("Heal", &Health::Heal).Operation("Kill", &Health::Kill);
}

void Turret::Describe(TypeBuilder<Turret>& type) {
  // The text names of Team are given just here, although ChaseState has a Team field too.
  type.Enum<Team>({{"Ally", Team::Ally}, {"Enemy", Team::Enemy}, {"Neutral", Team::Neutral}})
      .Field("_aim", &Turret::_aim)
      .Field("_barrel", &Turret::_barrel)
      .Field("_owner", &Turret::_owner)
      .Field("_targets", &Turret::_targets)
      .Field("_weapon", &Turret::_weapon)
      .Field("_spawn", &Turret::_spawn)
      .Field("_team", &Turret::_team)
      .Field("_burst", &Turret::_burst)
      .Field("_stats", &Turret::_stats)
      .Field("_onFire", &Turret::_onFire);
}

void Recorder::Describe(TypeBuilder<Recorder>& type) {
  type.Field("_partner", &Recorder::_partner).Field("_label", &Recorder::_label).Operation("Say", &Recorder::Say)
      .Operation("Follow", &Recorder::Follow);
}

void RegisterTestTypes(TypeRegistry& registry) {
  // A base is added before the types that name it in Base: WeaponData before RailgunData, AIState
  // before ChaseState and WaitState.
  registry.Add<WeaponData>("WeaponData");
  registry.Add<RailgunData>("RailgunData");
  registry.Add<Stats>("Stats");
  registry.Add<AIState>("AIState");
  registry.Add<ChaseState>("ChaseState");
  registry.Add<WaitState>("WaitState");
  registry.Add<BrainData>("BrainData");
  registry.Add<Health>("Health");
  registry.Add<Turret>("Turret");
  registry.Add<Recorder>("Recorder");
}

ContentFixture::ContentFixture() {
  // The process id keeps parallel test runs apart and the counter keeps fixtures within one run
  // apart: process 4242 gets folders ending in -4242-0, then -4242-1.
  static std::atomic<int> counter{0};
  _root = std::filesystem::temp_directory_path() /
          ("dustline-content-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder of the same name may be left from a run that ended early.
  std::filesystem::remove_all(_root);
  std::filesystem::create_directories(_root);
  RegisterTestTypes(registry);
  LayerSettings layers;
  layers.names[0] = "Default";
  layers.names[9] = "Enemy";
  assets = std::make_unique<AssetDatabase>(registry, _root, layers);
  Calls().clear();
}

ContentFixture::~ContentFixture() {
  // With an error code a failed removal does not throw; an exception leaving a destructor would
  // end the whole test run.
  std::error_code error;
  std::filesystem::remove_all(_root, error);
}

void ContentFixture::Write(const std::string& path, const std::string& text) const {
  const std::filesystem::path file = _root / path;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // loads it.
  std::ofstream(file) << text;
}

}  // namespace contenttest
