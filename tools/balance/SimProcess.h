#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One child program started from a fixed argument vector (never through a shell), its standard
// output captured and its standard error written to a log file.
class SimProcess {
 public:
  struct Outcome {
    int exitCode = -1;     // the child's exit code; -1 when it did not exit by itself
    std::string output;    // its standard output
    std::string problem;   // why it could not be started or how it ended, when it failed
    bool Succeeded() const { return exitCode == 0 && problem.empty(); }
  };

  static Outcome Run(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog);
  // The arguments as one line a user can paste into a shell.
  static std::string CommandLine(const std::vector<std::string>& arguments);
};
