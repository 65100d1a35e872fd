#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace app {

// Tells which of a set of files changed since it last looked, by their modification time and
// size (polled, so it needs no notification service and works on any file system). A file that
// appears, disappears or is rewritten counts as changed, and each change is reported once.
class FileChangeDetector {
 public:
  // Watches these files too, from their present state; files already watched keep theirs.
  void Watch(const std::vector<std::filesystem::path>& files);
  // The watched files that changed since they were last looked at, in path order.
  std::vector<std::filesystem::path> Poll();

  std::size_t Count() const { return _stamps.size(); }

 private:
  struct Stamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  // Empty when the file is not there (or cannot be inspected).
  static std::optional<Stamp> StampOf(const std::filesystem::path& file);

  std::map<std::filesystem::path, std::optional<Stamp>> _stamps;
};

}  // namespace app
