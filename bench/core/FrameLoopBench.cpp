// The cost of the frame loop itself: behaviours with an empty Update, one frame per iteration.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/core/World.h"

namespace {

class EmptyUpdate final : public engine::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

// `final` classes get every phase; this one shows the list walk with a probed class.
class ProbedEmptyUpdate : public engine::Behaviour {
 public:
  void Update() override { benchmark::ClobberMemory(); }
};

template <class B>
void RunFrameLoop(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < count; ++i) world.CreateGameObject("actor").AddComponent<B>();
  for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);  // Starts and list merges happen here

  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) world.Step(1.0f / 60.0f);
  const auto allocations = static_cast<double>(bench::AllocationCount() - allocationsBefore);

  state.counters["s_per_behaviour"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
  state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
}

void BM_FrameLoop(benchmark::State& state) { RunFrameLoop<ProbedEmptyUpdate>(state); }
void BM_FrameLoopFinalClass(benchmark::State& state) { RunFrameLoop<EmptyUpdate>(state); }

}  // namespace

BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoopFinalClass)->Arg(10000)->Unit(benchmark::kMicrosecond);
