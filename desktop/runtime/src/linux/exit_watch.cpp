#include "../exit_watch.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace runtime::detail {

// A process descriptor polls readable once its process has exited; it is
// opened close-on-exec, so no later child inherits it.
std::error_code open_exit_watch(pid_t pid, int& fd) {
  const long opened = ::syscall(SYS_pidfd_open, pid, 0);
  if (opened < 0) return {errno, std::system_category()};
  fd = static_cast<int>(opened);
  return {};
}

}  // namespace runtime::detail
