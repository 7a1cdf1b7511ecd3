#pragma once
// posix_spawn with the child's three standard streams chosen by the caller.

#include "runtime/child_process.hpp"

#include <sys/types.h>

namespace rt::detail {

// A descriptor of -1 leaves the stream as ours. Every descriptor that the
// application itself opens carries close-on-exec, so nothing else leaks in.
struct ChildStreams {
  int in = -1;
  int out = -1;
  int err = -1;
};

std::error_code spawn_child(const Command& cmd, const ChildStreams& streams, pid_t& pid);

// waitpid until the child has ended; -1 when a signal ended it.
int wait_exit_code(pid_t pid);

// A pipe with close-on-exec on both ends; ends[0] reads, ends[1] writes.
std::error_code make_pipe(int ends[2]);

}  // namespace rt::detail
