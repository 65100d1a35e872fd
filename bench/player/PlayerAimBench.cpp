// The player's per-frame cost among N enemies: the shipped player template with the rifle (reach
// 14 m, sight 18 m) stands at the centre of a range with 8 pillars; the enemies stand still on a
// ring from 14.5 to 17.5 m, in sight range but out of reach, so the aim searches every frame and
// never fires. Some pillars hide some enemies.
//
//   BM_AimTargetSearch: one GetTarget over the enemy layer (a sphere overlap, then one sight ray
//                       per enemy found).
//   BM_PlayerFrame:     one frame of the player's own updates: PlayerBehaviour (path timer, tasks,
//                       regeneration; not steering) and PlayerAimBehaviour (the enemy and
//                       breakable searches, turning, the aim pose).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchBodies.h"
#include "bench/support/ShippedGame.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

namespace {

using engine::Vector3;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float RingInner = 14.5f;
constexpr float RingOuter = 17.5f;
constexpr float ActorRadius = 0.4f;
constexpr float ActorHeight = 1.8f;

class Range {
 public:
  explicit Range(int enemies) : _game(20240611) {

    AddBox({0, -0.5f, 0}, {60, 1, 60});
    std::vector<Vector3> pillars;
    for (int i = 0; i < 8; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / 8.0f + 0.3f;
      pillars.push_back(Vector3(std::cos(angle), 0, std::sin(angle)) * engine::Random::Range(8.0f, 12.0f));
      AddBox(pillars.back() + Vector3(0, 1, 0), {1.5f, 2, 1.5f});
    }

    _player = _game.Assets().LoadTemplate("templates/player.json")
                  .Instantiate(_game.World(), Vector3(0.0f), engine::QuaternionIdentity)
                  ->GetComponent<PlayerBehaviour>();
    std::vector<Vector3> feet;
    while (static_cast<int>(feet.size()) < enemies) {
      const float angle = engine::Random::Range(0.0f, 6.2831853f);
      const float radius = engine::Random::Range(RingInner, RingOuter);
      const Vector3 candidate = Vector3(std::cos(angle), 0, std::sin(angle)) * radius;
      bool clear = true;
      for (const Vector3& other : feet) clear = clear && engine::Distance(other, candidate) > 2 * ActorRadius + 0.1f;
      if (clear) feet.push_back(candidate);
    }
    for (const Vector3& position : feet) MakeEnemy(position);
    for (int frame = 0; frame < 60; ++frame) _game.World().Step(FrameSeconds);  // the equip, the scan delay, physics
  }

  PlayerBehaviour& Player() const { return *_player; }
  PlayerAimBehaviour& Aim() const { return *_player->Aim(); }
  float VisionRadius() const { return Aim().Shootig()->Weapon()->Data().VisionRadius(); }

 private:
  void AddBox(const Vector3& centre, const Vector3& size) {
    bench::AddSolidBox(_game.World(), GameConstants::SolidLayerIndex, centre, size);
  }

  void MakeEnemy(const Vector3& feet) {
    engine::GameObject& object = _game.World().CreateGameObject("Enemy");
    object.SetActive(false);
    object.SetLayer(GameConstants::EnemyLayerIndex);
    object.transform().SetPosition(feet);
    bench::AddStandingCapsule(object, ActorRadius, ActorHeight);
    EntityStats& stats = object.AddComponent<EntityStats>();
    stats.SetType(EntityType::Enemy);
    stats.SetMaxHealth(100);
    object.AddComponent<EntityBehaviour>();
    object.SetActive(true);
  }

  bench::ShippedGame _game;
  PlayerBehaviour* _player = nullptr;
};

void ReportPerEnemy(benchmark::State& state, std::uint64_t allocationsBefore) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["us_per_enemy"] = benchmark::Counter(static_cast<double>(state.range(0)) * iterations,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
}

void BM_AimTargetSearch(benchmark::State& state) {
  Range range(static_cast<int>(state.range(0)));
  PlayerAimBehaviour& aim = range.Aim();
  const float radius = range.VisionRadius();
  int found = 0;
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    EntityBehaviour* target = aim.GetTarget(GameConstants::EnemyMask(), radius);
    benchmark::DoNotOptimize(target);
    found += target != nullptr;
  }
  ReportPerEnemy(state, allocationsBefore);
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

void BM_PlayerFrame(benchmark::State& state) {
  Range range(static_cast<int>(state.range(0)));
  PlayerBehaviour& player = range.Player();
  PlayerAimBehaviour& aim = range.Aim();
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    player.Update();
    aim.Update();
  }
  ReportPerEnemy(state, allocationsBefore);
  state.counters["has_target"] = player.Target() != nullptr;
}

}  // namespace

BENCHMARK(BM_AimTargetSearch)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFrame)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
