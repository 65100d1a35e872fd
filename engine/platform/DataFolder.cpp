#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path>& ChosenPath() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::filesystem::path DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "dustline";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "dustline";
  }
  // No home at all (a bare service account): the working directory is the only writable guess.
  return std::filesystem::current_path() / "dustline-data";
}

std::string ErrnoText(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool EnsureFolder(std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(DataFolder::Path(), code);
  if (code) {
    error = "cannot create folder " + DataFolder::Path().string() + ": " + code.message();
    return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path folder) { ChosenPath() = std::move(folder); }

void DataFolder::ResetPath() { ChosenPath().reset(); }

const std::filesystem::path& DataFolder::Path() {
  if (!ChosenPath()) ChosenPath() = DefaultPath();
  return *ChosenPath();
}

std::filesystem::path DataFolder::FilePath(std::string_view fileName) { return Path() / std::string(fileName); }

DataFolder::ReadResult DataFolder::ReadText(std::string_view fileName) {
  ReadResult result;
  const std::filesystem::path path = FilePath(fileName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a part of the folder's path is a plain file, so the file cannot exist either.
    result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = std::strerror(errno);
    return result;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof(buffer));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::Failed;
      result.error = std::strerror(errno);
      result.text.clear();
      ::close(fd);
      return result;
    }
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  result.status = ReadStatus::Read;
  return result;
}

bool DataFolder::WriteTextAtomic(std::string_view fileName, std::string_view text, std::string& error) {
  if (!EnsureFolder(error)) return false;
  const std::filesystem::path path = FilePath(fileName);
  std::filesystem::path temporary = path;
  temporary += ".tmp";

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot create", temporary);
    return false;
  }
  // Without the fsync a crash right after the rename can leave an empty file under the old name.
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    error = ErrnoText("cannot write", temporary);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = ErrnoText("cannot close", temporary);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = ErrnoText("cannot replace", path);
    ::unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself durable; a failure here no longer endangers either version.
  if (const int folder = ::open(Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool DataFolder::AppendText(std::string_view fileName, std::string_view text, std::string& error) {
  if (!EnsureFolder(error)) return false;
  const std::filesystem::path path = FilePath(fileName);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText("cannot open", path);
    return false;
  }
  const bool written = WriteAll(fd, text);
  if (!written) error = ErrnoText("cannot append to", path);
  ::close(fd);
  return written;
}

bool DataFolder::Rename(std::string_view fromName, std::string_view toName, std::string& error) {
  const std::filesystem::path from = FilePath(fromName);
  const std::filesystem::path to = FilePath(toName);
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace engine
