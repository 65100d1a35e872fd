/*
 * Settles on one content folder by trying sources in a fixed order and stopping at the first that
 * answers. A folder named by the caller or the environment is returned unchecked, while the
 * fallback candidates must hold a project.json. The candidates are built from the working
 * directory, the running program's location and a path fixed at build time. When none fits, the
 * same list is turned into the problem text, which FindOrReport prints for a program's main.
 */
#include "app/common/ContentFolder.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace app {
namespace {

bool HoldsProject(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code overload turns an unreadable or missing path into false instead of an
  // exception, so the search goes on to the next candidate.
  return std::filesystem::is_regular_file(folder / "project.json", error);
}

}  // namespace

std::optional<std::filesystem::path> ContentFolder::Find(const std::filesystem::path& given, std::string& problem) {
  if (!given.empty()) return given;
  // A variable that is set but empty counts as not set.
  if (const char* fromEnvironment = std::getenv("DUSTLINE_CONTENT_DIR"); fromEnvironment && *fromEnvironment) {
    return std::filesystem::path(fromEnvironment);
  }
  const std::vector<std::filesystem::path> candidates = Candidates();
  for (const std::filesystem::path& candidate : candidates) {
    if (HoldsProject(candidate)) return candidate;
  }
  problem = "no content folder found: none of";
  for (const std::filesystem::path& candidate : candidates) {
    // The loop runs by reference, so comparing addresses picks out the first entry, which gets a
    // space where the others get a comma.
    problem += (&candidate == &candidates.front() ? " " : ", ") + candidate.string();
  }
  problem += " holds a project.json; name one with --content-dir DIR or $DUSTLINE_CONTENT_DIR";
  return std::nullopt;
}

std::optional<std::filesystem::path> ContentFolder::FindOrReport(const std::filesystem::path& given,
                                                                 std::string_view program) {
  std::string problem;
  std::optional<std::filesystem::path> folder = Find(given, problem);
  if (!folder) std::cerr << program << ": " << problem << "\n";
  return folder;
}

std::vector<std::filesystem::path> ContentFolder::Candidates() {
  std::vector<std::filesystem::path> candidates{"content"};
  if (const std::filesystem::path program = ProgramFolder(); !program.empty()) {
    candidates.push_back(program / "content");
    candidates.push_back(InstalledDataFolder() / "content");
  }
  candidates.emplace_back(DUSTLINE_SOURCE_CONTENT_DIR);
  return candidates;
}

std::filesystem::path ContentFolder::ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty result makes Candidates leave out both folders that depend on the program's place.
  return error ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path ContentFolder::InstalledDataFolder() {
  const std::filesystem::path program = ProgramFolder();
  return program.empty() ? program : (program / DUSTLINE_DATA_FROM_PROGRAM).lexically_normal();
}

}  // namespace app
