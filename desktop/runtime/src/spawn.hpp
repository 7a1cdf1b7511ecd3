#pragma once
// posix_spawn with the child's three standard streams chosen by the caller.

#include "runtime/child_process.hpp"

#include <sys/types.h>

namespace runtime::detail {

// A descriptor of -1 leaves the stream as ours. The child holds nothing else
// of this process (see child_descriptors.hpp).
struct ChildStreams {
  int in = -1;
  int out = -1;
  int err = -1;
};

std::error_code spawn_child(const Command& cmd, const ChildStreams& streams, pid_t& pid);

// The exit code of a status from waitpid: -1 when a signal ended the child.
int exit_code_of(int status);

// waitpid until the child has ended; -1 when a signal ended it or when
// waiting failed, which failure then tells.
int wait_exit_code(pid_t pid, std::error_code& failure);

// waitpid without blocking: whether the child has ended (and is reaped now),
// or why it cannot be waited for.
struct Reaped {
  bool ended = false;
  int exit_code = -1;
  std::error_code failure;
};
Reaped reap_if_ended(pid_t pid);

// Reaps the child whenever it ends, on a thread of its own, for a child whose
// end nobody awaits.
void reap_in_background(pid_t pid);

}  // namespace runtime::detail
