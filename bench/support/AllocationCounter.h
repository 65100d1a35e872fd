#pragma once

#include <cstdint>

namespace bench {

// Counts calls to the global operator new in this program, so benchmarks can report heap
// allocations per iteration alongside their time.
std::uint64_t AllocationCount();

}  // namespace bench
