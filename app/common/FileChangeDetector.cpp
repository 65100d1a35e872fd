/*
 * Remembers a stamp of modification time and size for each watched path and compares it with a
 * fresh one at every Poll. An empty stamp stands for a file that cannot be read, which lets
 * appearing and disappearing go through the same comparison as rewriting.
 */
#include "app/common/FileChangeDetector.h"

#include <system_error>

namespace app {

void FileChangeDetector::Watch(const std::vector<std::filesystem::path>& files) {
  for (const std::filesystem::path& file : files) {
    // Stamping a known file again would swallow a change that Poll has not reported yet.
    if (!_stamps.contains(file)) _stamps.emplace(file, StampOf(file));
  }
}

std::vector<std::filesystem::path> FileChangeDetector::Poll() {
  std::vector<std::filesystem::path> changed;
  for (auto& [file, stamp] : _stamps) {
    std::optional<Stamp> now = StampOf(file);
    // Two empty stamps are equal, so a file that stays missing is not reported again.
    if (now == stamp) continue;
    stamp = now;
    changed.push_back(file);
  }
  return changed;
}

std::optional<FileChangeDetector::Stamp> FileChangeDetector::StampOf(const std::filesystem::path& file) {
  std::error_code error;
  Stamp stamp;
  stamp.modified = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  stamp.size = std::filesystem::file_size(file, error);
  // The file can vanish between the two queries; half a stamp is then dropped.
  if (error) return std::nullopt;
  return stamp;
}

}  // namespace app
