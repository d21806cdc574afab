#pragma once
// POSIX only: a full disk for the tests of file writers.
#include <signal.h>
#include <sys/resource.h>

// Holds the size this process may give a file, so that writes past it fail as on a full disk.
// With killing set, such a write ends the process instead, as a kill in the middle of writing
// would (meant for the child of a death test).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes, bool killing = false) {
    signal(SIGXFSZ, killing ? SIG_DFL : SIG_IGN);
    if (killing) {
      const rlimit noCore = {0, 0};  // the killed process leaves no core file in the folder
      setrlimit(RLIMIT_CORE, &noCore);
    }
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};
