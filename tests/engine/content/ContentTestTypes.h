#pragma once

// Small classes that exercise every kind of authored field, and a fixture that writes content
// files into a fresh folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AuthoredEvent.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace contenttest {

using namespace engine;

// Lifecycle calls and operation calls, in order, as "Object.Call" strings.
std::vector<std::string>& Calls();

enum class Team { Ally, Enemy, Neutral };

struct WeaponData {
  virtual ~WeaponData() = default;
  float _damage = 1.0f;
  std::string _displayName;
  TemplateRef _projectile;

  static void Describe(TypeBuilder<WeaponData>& type);
};

// A data asset deriving from another, to check asset fields typed with the base class.
struct RailgunData : WeaponData {
  int _charges = 0;

  static void Describe(TypeBuilder<RailgunData>& type);
};

struct Stats {
  float _speed = 1.0f;
  int _armour = 0;

  static void Describe(TypeBuilder<Stats>& type);
};

struct AIState {
  virtual ~AIState() = default;
  float _duration = 0.0f;

  static void Describe(TypeBuilder<AIState>& type);
};

struct ChaseState : AIState {
  float _speed = 0.0f;
  Team _team = Team::Enemy;

  static void Describe(TypeBuilder<ChaseState>& type);
};

struct WaitState : AIState {
  MinMax<float> _wait;
  std::vector<int> _marks;

  static void Describe(TypeBuilder<WaitState>& type);
};

struct BrainData {
  std::vector<std::unique_ptr<AIState>> _states;
  std::unique_ptr<AIState> _fallback;
  Stats _stats;
  Curve _aggression;
  Color _tint;
  Vector2 _anchor{0.0f};

  static void Describe(TypeBuilder<BrainData>& type);
};

class Health : public Behaviour {
 public:
  static void Describe(TypeBuilder<Health>& type);

  float MaxHealth() const { return _maxHealth; }
  void Heal(float amount) { Calls().push_back(gameObject().Name() + ".Heal " + std::to_string(static_cast<int>(amount))); }
  void Kill() { Calls().push_back(gameObject().Name() + ".Kill"); }

 private:
  float _maxHealth = 100.0f;
};

// Points at other objects of its scene or template, at assets and at templates.
class Turret : public Behaviour {
 public:
  static void Describe(TypeBuilder<Turret>& type);

  Transform* _aim = nullptr;
  Ref<Health> _barrel;
  Ref<GameObject> _owner;
  std::vector<Ref<GameObject>> _targets;
  std::shared_ptr<const WeaponData> _weapon;
  TemplateRef _spawn;
  Team _team = Team::Neutral;
  MinMax<int> _burst;
  Stats _stats;
  AuthoredEvent _onFire;
};

// Records its lifecycle calls, and whether its reference was already set when it woke.
class Recorder : public Behaviour {
 public:
  static void Describe(TypeBuilder<Recorder>& type);

  void Awake() override { Record(std::string("Awake") + (_partner ? " partner set" : "")); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void Say(const std::string& word) { Record("Say " + word); }
  void Follow(GameObject* leader) { Record("Follow " + (leader ? leader->Name() : std::string("none"))); }

  Ref<GameObject> _partner;
  std::string _label = "recorder";

 private:
  void Record(const std::string& call) { Calls().push_back(gameObject().Name() + "/" + _label + "." + call); }
};

void RegisterTestTypes(TypeRegistry& registry);

// A content folder of its own (removed afterwards), a registry with the test classes and a world.
class ContentFixture {
 public:
  ContentFixture();
  ~ContentFixture();

  void Write(const std::string& path, const std::string& text) const;
  const std::filesystem::path& Root() const { return _root; }

  TypeRegistry registry;
  std::unique_ptr<AssetDatabase> assets;
  engine::testing::TestWorld world;

 private:
  std::filesystem::path _root;
};

}  // namespace contenttest
