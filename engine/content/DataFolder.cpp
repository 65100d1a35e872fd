/*
 * Locates a per-user folder and reads, replaces, checks and deletes files in it. These operations
 * first pass their relative path through Resolve, whose empty result makes them fail before
 * touching the disk. A write goes to a temporary file beside the target, is synced, and only then
 * is renamed over it.
 */
#include "engine/content/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Writes and syncs the whole text, so that the rename that follows never exposes a file whose
// contents are still only in the page cache.
bool WriteDurably(const std::filesystem::path& file, std::string_view text) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    // The system may take fewer bytes than asked: if 4 of 10 are written, the next pass starts at
    // offset 4 with 6 left.
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ::close(descriptor);
      return false;
    }
    written += static_cast<std::size_t>(count);
  }
  const bool synced = ::fsync(descriptor) == 0;
  // Closing comes first in the expression so the descriptor is released even when the sync failed.
  return ::close(descriptor) == 0 && synced;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

DataFolder DataFolder::FromArgument(std::string_view dataDir) {
  return DataFolder(dataDir.empty() ? DefaultPath() : std::filesystem::path(dataDir));
}

std::filesystem::path DataFolder::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset.
  if (xdg && *xdg) return std::filesystem::path(xdg) / "dustline";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "dustline";
  // No user folder at all (a bare container): the working directory is the only safe choice.
  return std::filesystem::current_path() / "dustline-data";
}

std::filesystem::path DataFolder::Resolve(std::string_view relativePath) const {
  // Normalizing first lets the prefix test catch hidden climbs: "a/../../b" becomes "../b" and is
  // refused, while "a/../b" becomes "b" and passes.
  const std::filesystem::path relative = std::filesystem::path(relativePath).lexically_normal();
  if (relativePath.empty() || relative.is_absolute() || relative.generic_string().starts_with("..")) {
    Log::Error("DataFolder: \"", relativePath, "\" is not a path inside the data folder ", _root.string());
    return {};
  }
  return _root / relative;
}

std::optional<std::string> DataFolder::ReadText(std::string_view relativePath) const {
  const std::filesystem::path file = Resolve(relativePath);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool DataFolder::WriteText(std::string_view relativePath, std::string_view text) const {
  const std::filesystem::path file = Resolve(relativePath);
  if (file.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // The call's result is false for folders that already exist, so only the error code tells
  // failure.
  if (error) {
    Log::Error("DataFolder: cannot create ", file.parent_path().string(), ": ", error.message());
    return false;
  }
  std::filesystem::path temporary = file;
  // Appending keeps the full name, "save.json.tmp" for "save.json", and the same folder, since a
  // rename cannot cross file systems.
  temporary += ".tmp";
  if (!WriteDurably(temporary, text)) {
    Log::Error("DataFolder: cannot write ", temporary.string(), ": ", std::strerror(errno));
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    Log::Error("DataFolder: cannot replace ", file.string(), ": ", error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

bool DataFolder::Exists(std::string_view relativePath) const {
  const std::filesystem::path file = Resolve(relativePath);
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(file, error);
}

bool DataFolder::Remove(std::string_view relativePath) const {
  const std::filesystem::path file = Resolve(relativePath);
  std::error_code error;
  // False covers a refused path, a failed removal and a file that was not there.
  return !file.empty() && std::filesystem::remove(file, error);
}

}  // namespace engine
