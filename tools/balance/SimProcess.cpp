/*
 * Starts a child with posix_spawn, collects its standard output through a pipe until the end of
 * the stream, and then waits for its exit status. The order matters: the parent's write end is
 * closed before reading, and reading ends before waiting. Failures come back in the outcome's
 * problem text instead of as exceptions.
 */
#include "tools/balance/SimProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
 public:
  // A value of -1 means that no descriptor is owned. Copying is deleted, as two owners would close
  // the same number twice.
  explicit Descriptor(int fd = -1) : _fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return _fd; }
  void Close() {
    if (_fd >= 0) ::close(_fd);
    // Makes a second Close harmless: the writer is closed by hand in Run and again by its
    // destructor.
    _fd = -1;
  }

 private:
  int _fd;
};

std::string ErrnoText(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

}  // namespace

SimProcess::Outcome SimProcess::Run(const std::vector<std::string>& arguments, const std::filesystem::path& errorLog) {
  Outcome outcome;
  std::array<int, 2> pipeEnds{};
  // Close-on-exec, so that the children started at the same time by other threads do not hold
  // this pipe open and keep its reader waiting after this child has ended.
  if (::pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
    outcome.problem = ErrnoText("no pipe", errno);
    return outcome;
  }
  Descriptor reader(pipeEnds[0]);
  Descriptor writer(pipeEnds[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The copy made by dup2 does not inherit close-on-exec, so the child keeps its standard output
  // while the original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, writer.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers refer to the strings in arguments, which outlive the spawn call.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first argument must be a path. It returns the error
  // number, which is why errno is not read below.
  const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, read would never report the end of the stream and the loop
  // below would hang.
  writer.Close();
  if (spawned != 0) {
    outcome.problem = ErrnoText("cannot be started", spawned);
    return outcome;
  }

  std::array<char, 4096> buffer{};
  // Read to the end before waiting: a child that fills the pipe blocks until someone reads, and
  // waitpid would then never return.
  for (;;) {
    const ssize_t got = ::read(reader.Get(), buffer.data(), buffer.size());
    if (got > 0) {
      outcome.output.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      outcome.problem = ErrnoText("cannot be waited for", errno);
      return outcome;
    }
  }
  if (WIFEXITED(status)) {
    outcome.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // The exit code stays -1 here, so Succeeded is false.
    outcome.problem = std::string("killed by signal ") + std::to_string(WTERMSIG(status));
  }
  return outcome;
}

std::string SimProcess::CommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    const bool plain = !argument.empty() && argument.find_first_of(" \t'\"\\$*?") == std::string::npos;
    line += plain ? argument : "'" + argument + "'";
  }
  return line;
}
