// One shot of each of the player's weapons into a crowd: the shipped player template faces a pack of
// 50 shipped roaches standing from 1.2 to 8 m ahead, too tough to die, and fires the weapon of the
// argument (its UsableWeapon number) at the middle of the pack. The cost is the shot itself: the
// weapon's ray casts and sphere searches, the damage it deals by itself (side bolts, blasts, the
// sweep), the routines it starts and the projectile it launches. Between shots, untimed, a frame
// passes so that started routines and projectiles move on.
//
//   BM_Weapons/N: ShootingBehaviour::Shoot with weapon N (no fire delay).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchBodies.h"
#include "bench/support/ShippedGame.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeaponChanger.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"

namespace {

using engine::Vector3;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int CrowdSize = 50;
constexpr float Toughness = 1e9f;  // health: nobody dies, every shot meets the same crowd

class Crowd {
 public:
  explicit Crowd(UsableWeapon weapon) : _game(20241224) {
    bench::AddSolidBox(_game.World(), GameConstants::SolidLayerIndex, {0, -0.5f, 0}, {60, 1, 60});
    _game.World().CreateGameObject("Pooler").AddComponent<ObjectPooler>();

    _player = _game.Assets().LoadTemplate("templates/player.json")
                  .Instantiate(_game.World(), Vector3(0.0f), engine::QuaternionIdentity)
                  ->GetComponent<PlayerBehaviour>();
    const engine::TemplateRef roach = _game.Assets().LoadTemplate("templates/roach.json");
    // Ten rows of five, 0.8 m apart, the first row 1.2 m ahead.
    for (int i = 0; i < CrowdSize; ++i) {
      const Vector3 feet{-1.6f + 0.8f * static_cast<float>(i % 5), 0, 1.2f + 0.75f * static_cast<float>(i / 5)};
      engine::GameObject& object = *roach.Instantiate(_game.World(), feet, engine::Euler(0, 180, 0));
      object.GetComponent<TestRoachBehaviour>()->CanFindTarget = false;
      EntityStats& stats = *object.GetComponent<EntityStats>();
      stats.SetMaxHealth(Toughness);
      stats.ResetHealth();
    }
    for (int frame = 0; frame < 10; ++frame) _game.World().Step(FrameSeconds);
    _player->GetComponentInChildren<PlayerWeaponChanger>(true)->ChangeWeapon(weapon);
    // The shots are the benchmark's own: the aim must not fire between them.
    _player->Aim()->SetEnabled(false);
    for (int frame = 0; frame < 10; ++frame) _game.World().Step(FrameSeconds);
  }

  ShootingBehaviour& Shooting() const { return *_player->Aim()->Shootig(); }
  engine::World& World() { return _game.World(); }

 private:
  bench::ShippedGame _game;
  PlayerBehaviour* _player = nullptr;
};

void BM_Weapons(benchmark::State& state) {
  const auto weapon = static_cast<UsableWeapon>(state.range(0));
  Crowd crowd(weapon);
  ShootingBehaviour& shooting = crowd.Shooting();
  const Vector3 middle{0, 0.35f, 4.5f};
  int reached = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    const auto* hit = shooting.Shoot(middle - shooting.ShootPoint().Position(), false);
    allocations += bench::AllocationCount() - before;
    reached += hit ? static_cast<int>(hit->size()) : 0;
    state.PauseTiming();
    crowd.World().Step(FrameSeconds);
    state.ResumeTiming();
  }
  state.SetLabel(std::string(ToString(weapon)));
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["reached"] = static_cast<double>(reached) / iterations;
  state.counters["allocs"] = static_cast<double>(allocations) / iterations;
}

}  // namespace

BENCHMARK(BM_Weapons)->DenseRange(0, UsableWeaponCount - 1)->Unit(benchmark::kMicrosecond);
