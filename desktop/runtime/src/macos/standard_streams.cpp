#include "../child_descriptors.hpp"

#include <fcntl.h>

namespace runtime::detail {
namespace {

// Without POSIX_SPAWN_CLOEXEC_DEFAULT a stream of ours would reach the child
// when it is open and not close-on-exec; the same holds with the flag.
bool inherited_without_the_flag(int fd) {
  const int fd_flags = ::fcntl(fd, F_GETFD);
  return fd_flags != -1 && (fd_flags & FD_CLOEXEC) == 0;
}

}  // namespace

// With POSIX_SPAWN_CLOEXEC_DEFAULT the child starts with only the descriptors
// the file actions name: a given stream is put in place by dup2, and one that
// is already in place, or ours, must be named to be kept.
int keep_only_standard_streams(posix_spawn_file_actions_t& actions, short& flags,
                               const ChildStreams& streams) {
  flags |= POSIX_SPAWN_CLOEXEC_DEFAULT;
  const int wanted[3] = {streams.in, streams.out, streams.err};
  for (int target = 0; target < 3; ++target) {
    int rc = 0;
    if (wanted[target] >= 0 && wanted[target] != target) {
      rc = posix_spawn_file_actions_adddup2(&actions, wanted[target], target);
    } else if (wanted[target] == target || inherited_without_the_flag(target)) {
      rc = posix_spawn_file_actions_addinherit_np(&actions, target);
    }
    if (rc != 0) return rc;
  }
  return 0;
}

}  // namespace runtime::detail
