#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace engine::testing {

// While it lives, no file of this process may grow past `bytes`: a write beyond fails with EFBIG
// as on a full disk. Unlike permission bits it binds root too, so a failing write can be shown
// wherever the tests run.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_previous);
    // Crossing the limit otherwise kills the process instead of failing the write.
    _previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _previous;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_previous);
    ::signal(SIGXFSZ, _previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _previous{};
  sighandler_t _previousHandler = SIG_DFL;
};

}  // namespace engine::testing
