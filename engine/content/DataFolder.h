#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent data folder: saves, settings, analytics. Front ends pass the value of
// `--data-dir`; without one it is $XDG_DATA_HOME/dustline, else ~/.local/share/dustline.
// Paths given to reads and writes are relative to the folder and may not leave it.
class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root);
  // The folder for a `--data-dir` value, or the default one when the value is empty.
  static DataFolder FromArgument(std::string_view dataDir);
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& Root() const { return _root; }

  // The whole file, or nothing when it does not exist or cannot be read.
  std::optional<std::string> ReadText(std::string_view relativePath) const;
  // Replaces the whole file. The text goes to a temporary file that is then renamed over the
  // old one, so a crash leaves either the old or the new contents, never a mix. Creates missing
  // folders; false (with a log line) on failure.
  bool WriteText(std::string_view relativePath, std::string_view text) const;
  bool Exists(std::string_view relativePath) const;
  bool Remove(std::string_view relativePath) const;

 private:
  // The absolute path, or empty (with a log line) when the path would leave the folder.
  std::filesystem::path Resolve(std::string_view relativePath) const;

  std::filesystem::path _root;
};

}  // namespace engine
