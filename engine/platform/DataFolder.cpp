#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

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

// New files only, and never through a link: a link planted under a temporary name could
// otherwise redirect the save's text elsewhere and become the save itself at the rename.
constexpr int ExclusiveCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Fresh names tried when the usual one is taken; more would only hide a folder that refuses all.
constexpr int FreshNames = 8;

// Creates the temporary file that `target` is written through and returns its descriptor, or -1
// with `error` set. What an interrupted save left under the usual name (a file or a link) is
// removed first; unlink never follows a link and leaves a folder alone, which a fresh name,
// unique to this process, then steps round.
int CreateTemporary(const std::filesystem::path& target, std::filesystem::path& temporary, std::string& error) {
  temporary = target;
  temporary += ".tmp";
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), ExclusiveCreate, 0644);
  if (fd >= 0) return fd;
  error = ErrnoText("cannot create", temporary);

  for (int attempt = 1; attempt <= FreshNames; ++attempt) {
    std::filesystem::path fresh = target;
    fresh += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(fresh.c_str(), ExclusiveCreate, 0644);
    if (fd >= 0) {
      temporary = std::move(fresh);
      return fd;
    }
    if (errno != EEXIST) {
      error += ", nor " + ErrnoText("create", fresh);
      return -1;
    }
  }
  error += ", and every fresh name beside it is taken";
  return -1;
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path folder) { ChosenPath() = std::move(folder); }

void DataFolder::ResetPath() { ChosenPath().reset(); }

const std::filesystem::path& DataFolder::Path() {
  if (!ChosenPath()) ChosenPath() = DefaultPath();
  return *ChosenPath();
}

std::filesystem::path DataFolder::FilePath(std::string_view fileName) { return Path() / std::string(fileName); }

DataFolder::ReadResult DataFolder::ReadText(std::string_view fileName, std::size_t maxBytes) {
  ReadResult result;
  const std::filesystem::path path = FilePath(fileName);
  // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: a part of the folder's path is a plain file, so the file cannot exist either.
    result.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    result.error = std::strerror(errno);
    return result;
  }
  const auto fail = [&](ReadStatus status, std::string error) {
    result.status = status;
    result.error = std::move(error);
    result.text.clear();
    ::close(fd);
    return result;
  };
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(ReadStatus::Failed, std::strerror(errno));
  // A folder keeps the old meaning of a file that is there but cannot be read.
  if (S_ISDIR(info.st_mode)) return fail(ReadStatus::Failed, std::strerror(EISDIR));
  if (!S_ISREG(info.st_mode)) return fail(ReadStatus::Refused, "not a regular file (a FIFO or a device)");
  const auto tooLarge = [&] { return fail(ReadStatus::Refused, "larger than " + std::to_string(maxBytes) + " bytes"); };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

  // The size can change under us: the bound holds for what is read, not only for what fstat said.
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof(buffer));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail(ReadStatus::Failed, std::strerror(errno));
    }
    if (result.text.size() + static_cast<std::size_t>(count) > maxBytes) return tooLarge();
    result.text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  result.status = ReadStatus::Read;
  return result;
}

bool DataFolder::WriteTextAtomic(std::string_view fileName, std::string_view text, std::string& error) {
  if (!EnsureFolder(error)) return false;
  const std::filesystem::path path = FilePath(fileName);
  std::filesystem::path temporary;
  const int fd = CreateTemporary(path, temporary, error);
  if (fd < 0) return false;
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
