// dustline-sim: plays scenes headless and prints what happened.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/sim/DemoScene.h"
#include "engine/core/Random.h"

namespace {

void PrintUsage() {
  std::cout << "usage: dustline-sim [--seed N] [--frames N]\n"
               "  Runs the demo scene headless for N frames of 1/60 s and prints the outcome.\n";
}

bool ParseNumber(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  long long seed = -1;
  long long frames = 1800;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
    if ((arg == "--seed" || arg == "--frames") && hasValue) {
      long long value = 0;
      if (!ParseNumber(argv[++i], value) || value < 0) {
        std::cerr << "dustline-sim: " << arg << " needs a non-negative whole number, got '" << argv[i] << "'\n";
        return 2;
      }
      (arg == "--seed" ? seed : frames) = value;
      continue;
    }
    std::cerr << "dustline-sim: unknown argument '" << arg << "'\n";
    PrintUsage();
    return 2;
  }
  if (seed >= 0) engine::Random::InitState(static_cast<std::uint64_t>(seed));

  const sim::DemoReport report = sim::RunDemoScene(static_cast<int>(frames));
  std::cout << report.summary << "\n";
  return 0;
}
